/*
 * Implements the login fixture. The constructor seeds companies 1 and 2 in one transaction and
 * then opens a session on the same database. criaUsuario writes a USUARIOS row, storing NULL for
 * every unset optional field. servico builds a LoginService over the current session with fixed
 * version, IP and clocks. valor and contaLinhas read single values back.
 */
#include "base_login.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"

BaseLogin::BaseLogin() {
    fb::Transaction tx(db.att());
    fb::Statement st(db.att(), tx,
                     QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO) VALUES (:C, :R, :A)"));
    st.bind("C", 1).bind("R", QStringLiteral("Empresa Um Ltda")).bind("A", QStringLiteral("Um"));
    st.execute();
    fb::Statement st2(db.att(), tx,
                      QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO) VALUES (:C, :R, :A)"));
    st2.bind("C", 2).bind("R", QStringLiteral("Empresa Dois Ltda")).bind("A", QStringLiteral("Dois"));
    st2.execute();
    tx.commit();
    criaSessao();
}

// Replaces the current session. A test that changes the INI settings calls this again before
// servico so that the new settings are used.
void BaseLogin::criaSessao(data::IniFile config, data::IniFile userIni) {
    dados = std::make_unique<data::Dados>(db.att(), db.att(), std::move(config), std::move(userIni));
    dados->inicia();
}

void BaseLogin::criaUsuario(const NovoUsuario& u) {
    fb::Transaction tx(db.att());
    fb::Statement st(db.att(), tx,
                     QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA, SENHA_HASH, ATIVO, MATRICULA, EXPIRA, "
                                    "HORAINICIO, HORAFIM, USUARIOAD) VALUES (:CODIGO, :NOME, :SENHA, :HASH, :ATIVO, "
                                    ":MATRICULA, :EXPIRA, :INICIO, :FIM, :AD)"));
    // Stores a time of day as a timestamp on 30/12/1899, while a missing time becomes NULL. The
    // NovoUsuario defaults are 00:00 and 23:59.
    auto hora = [](const std::optional<QTime>& t) {
        return t ? QVariant(QDateTime(QDate(1899, 12, 30), *t)) : QVariant();
    };
    // Empty strings, an unset matricula and an invalid expiry all become NULL. The name defaults
    // to "Usuário <codigo>", and senha goes into SENHA_HASH only through login::hashSenha.
    st.bind("CODIGO", u.codigo)
        .bind("NOME", u.nome.isEmpty() ? QStringLiteral("Usuário %1").arg(u.codigo) : u.nome)
        .bind("SENHA", u.senhaLegada.isEmpty() ? QVariant() : QVariant(u.senhaLegada))
        .bind("HASH", u.senha.isEmpty() ? QVariant() : QVariant(login::hashSenha(u.senha)))
        .bind("ATIVO", u.ativo.isEmpty() ? QVariant() : QVariant(u.ativo))
        .bind("MATRICULA", u.matricula ? QVariant(*u.matricula) : QVariant())
        .bind("EXPIRA", u.expira.isValid() ? QVariant(u.expira) : QVariant())
        .bind("INICIO", hora(u.horaInicio))
        .bind("FIM", hora(u.horaFim))
        .bind("AD", u.usuarioAD.isEmpty() ? QVariant() : QVariant(u.usuarioAD));
    st.execute();
    tx.commit();
}

login::LoginService::Opcoes BaseLogin::opcoes(bool reautenticacao) const {
    login::LoginService::Opcoes o;
    o.versao = QStringLiteral("Contabil-1.2.3");
    o.ip = QStringLiteral("10.0.0.5");
    o.reautenticacao = reautenticacao;
    // The clocks are read when the service calls them, so a test can change horaServidor or
    // horaLocal after creating the service. The returned Opcoes must not outlive the fixture.
    o.horaServidor = [this] { return horaServidor; };
    o.horaLocal = [this] { return horaLocal; };
    o.validaDiretorio = diretorio;
    return o;
}

std::unique_ptr<login::LoginService> BaseLogin::servico(bool reautenticacao) {
    return std::make_unique<login::LoginService>(*dados, mensagens, opcoes(reautenticacao));
}

QStringList BaseLogin::textos() const {
    QStringList t;
    for (const auto& m : mensagens.shown) t << m.text;
    return t;
}

QString BaseLogin::ultimoTexto() const { return mensagens.shown.empty() ? QString() : mensagens.shown.back().text; }

// Binds :C only if the SQL mentions it, which lets contaLinhas reuse this method. Returns an
// invalid QVariant when there is no row or the value is NULL. Otherwise it returns the text
// trimmed of padding, so "N" compares equal and COUNT(*) still converts with toInt.
QVariant BaseLogin::valor(const QString& sql, int codigo) {
    fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
    fb::Statement st(db.att(), tx, sql);
    if (sql.contains(QStringLiteral(":C"))) st.bind("C", codigo);
    auto rs = st.executeQuery();
    if (!rs.next() || rs.isNull(0)) return {};
    return rs.text(0).trimmed();
}

int BaseLogin::contaLinhas(const QString& tabela) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}
