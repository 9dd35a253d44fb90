/*
 * Keeps the session state and reads it from the Fatura connection, each read in its own read-only
 * transaction. inicia must run before cores() is used, because it loads company 1 and then derives
 * the colours from that row. defineUsuario reads the user row with the secret columns left out,
 * sets the current user and then reloads that user's rights, so the loaded rights follow usuario_.
 * ExecutaSQL commits once per call; the audit stamps and LoginDinamico only read the current user.
 */
#include "data/session/dados.h"

#include "data/common/chaves_servidor.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

namespace {
// The web address stored in HTML of new users.
constexpr const char* kEnderecoWebFabricante = "www.orvex.com.br";
}  // namespace

Dados::Dados(fb::Attachment& fatura, fb::Attachment& contabil, IniFile config, IniFile userIni)
    : fatura_(fatura), contabil_(contabil), config_(std::move(config)), userIni_(std::move(userIni)) {}

// A function-local static built on first call; the names are upper case because Registro::deLinha
// compares upper-cased column names against this set.
const QSet<QString>& Dados::colunasSecretas() {
    static const QSet<QString> s = {"SENHA", "SENHA_HASH", "SMTPSENHA", "SENHASMTP"};
    return s;
}

void Dados::inicia() {
    // The order matters: the colours are read from empresa_, so the company must be loaded first.
    MudaEmpresa(1);
    cores_ = CoresInterface::daEmpresa(empresa_);
}

Registro Dados::leEmpresa(int codigo) const {
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    // The row with that code first; a row without a code stands in when there is none.
    fb::Statement st(fatura_, tx,
                     "SELECT * FROM EMPRESAS WHERE (CODIGO = :CODIGO) OR (CODIGO IS NULL) "
                     "ORDER BY CODIGO NULLS LAST");
    st.bind("CODIGO", codigo);
    auto rs = st.executeQuery();
    // Because of the ordering, the row with the requested code comes first when it exists, then a
    // NULL-code row if any; with neither, an empty Registro, which MudaEmpresa takes as no
    // company.
    return rs.next() ? Registro::deLinha(rs, colunasSecretas()) : Registro();
}

void Dados::MudaEmpresa(int empresa) {
    // A code below 1 keeps the company already loaded, and the fallback below only acts when none
    // is loaded. E.g. MudaEmpresa(7) with no row 7 and no NULL-code row leaves empresa_ empty, so
    // company 1 is read.
    if (empresa >= 1) empresa_ = leEmpresa(empresa);
    if (empresa_.vazio()) empresa_ = leEmpresa(1);
}

void Dados::defineUsuario(int codigo) {
    {
        fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura_, tx, "SELECT * FROM USUARIOS WHERE CODIGO = :CODIGO");
        st.bind("CODIGO", codigo);
        auto rs = st.executeQuery();
        // An unknown code leaves vendedor_ empty, but usuario_ is still set and the rights are
        // still reloaded for it.
        vendedor_ = rs.next() ? Registro::deLinha(rs, colunasSecretas()) : Registro();
    }
    usuario_ = codigo;
    recarregaAcesso();
}

void Dados::recarregaAcesso() {
    acesso_.clear();
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     "SELECT ACESSO, OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, CACHES "
                     "FROM ACESSOSCONTABIL WHERE OPERADOR = :OPERADOR ORDER BY OPERADOR, PROGRAMA");
    st.bind("OPERADOR", usuario_);
    auto rs = st.executeQuery();
    while (rs.next()) {
        acesso_.push_back({rs.getInt(0).value_or(0), rs.getInt(1).value_or(0), rs.text(2).trimmed(),
                           rs.text(3).trimmed(), rs.text(4).trimmed(), rs.text(5).trimmed(),
                           rs.text(6).trimmed(), rs.text(7).trimmed()});
    }
    // Set only after every row was read; VerificaAcesso refuses every non-administrator until this
    // is true.
    acessoAberto_ = true;
}

const DireitoAcesso* Dados::localizaAcesso(const QString& programa) const {
    // A linear search where the first row matching both the current user and the exact program
    // text wins, so a later duplicate is never returned.
    for (const DireitoAcesso& d : acesso_)
        if (d.operador == usuario_ && d.programa == programa) return &d;
    return nullptr;
}

void Dados::lembraAcesso(const DireitoAcesso& direito) {
    // Adds only when no row for that program and the current user exists, so repeated checks of
    // one module do not grow the list.
    if (!localizaAcesso(direito.programa)) acesso_.push_back(direito);
}

void Dados::recarregaProgramas() {
    programas_.clear();
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     "SELECT PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU FROM PROGRAMASCONTABIL "
                     "ORDER BY MENUHORIZONTAL, MENUVERTICAL, SUBMENU, PROGRAMA");
    auto rs = st.executeQuery();
    while (rs.next())
        programas_.push_back({rs.text(0).trimmed(), rs.text(1).trimmed(), rs.getInt(2).value_or(0),
                              rs.getInt(3).value_or(0), rs.getInt(4).value_or(-1)});
}

qint64 Dados::ProximoCodigo(const QString& gerador, fb::Attachment* bd) const {
    return data::ProximoCodigo(bd ? *bd : fatura_, gerador);
}

QDateTime Dados::HoraServidor() const { return data::HoraServidor(fatura_); }

QString Dados::LerConfigUsuario(const QString& nome, const QString& secao) const {
    return data::LerConfigUsuario(fatura_, usuario_, userIni_, nome, secao, sistema());
}

void Dados::carimbaInclusao(Registro& linha, const QDateTime& agora) const {
    linha.define("USER1", usuario_);
    linha.define("DATA1", agora);
}

void Dados::carimbaAlteracao(Registro& linha, const QDateTime& agora) const {
    linha.define("USER2", usuario_);
    linha.define("DATA2", agora);
}

Registro Dados::novoUsuario(const QDate& hoje) const {
    Registro r;
    r.define("CODIGO", QVariant());  // assigned by the server; ProximoCodigo shows the provisional one
    // EXPIRA is 1000 days after hoje; CIDADE and UF are copied from the loaded company and are
    // NULL when it lacks them.
    r.define("EXPIRA", hoje.addDays(1000));
    r.define("CIDADE", empresa_.valor("CIDADE"));
    r.define("UF", empresa_.valor("UF"));
    r.define("MAQUINAS", 1);
    r.define("HTML", config_.value("main", "enderecoweb", QString::fromLatin1(kEnderecoWebFabricante)));
    return r;
}

quint64 Dados::ExecutaSQL(const QString& sql, const QVariantMap& valores, fb::Attachment* bd) {
    fb::Attachment& att = bd ? *bd : fatura_;
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) st.bind(it.key(), it.value());
    const quint64 linhas = st.execute();
    // The commit comes after execute, so a statement that throws never reaches it.
    tx.commit();
    return linhas;
}

ResultadoLoginDinamico Dados::LoginDinamico(Reautenticador& reautenticador) const {
    // Only an exact "S" after trimming turns the check on; the row read is the company loaded by
    // MudaEmpresa.
    if (empresa_.texto("LOGINDINAMICO").trimmed() != QStringLiteral("S") || administrador())
        return {true, usuario_};
    const std::optional<int> verificado = reautenticador.reautentica();
    if (!verificado) return {false, 0};
    return {true, *verificado};
}

}  // namespace data
