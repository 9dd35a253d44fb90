/*
 * Reads and writes PLANOCONTAS inside a transaction the caller lends and later commits or rolls
 * back. Lookups, checks and writes share statements prepared on first use and kept per slot, so
 * repeated calls reuse them. Every write passes through confereAntesDeGravar, which normalises the
 * account and checks uniqueness before inclui or altera bind the columns through bindCampos.
 * aplicaManutencao chains the lookup by reduced code, the database-free maintenance rule and
 * altera, and collects refusals instead of stopping.
 */
#include "ledger/plano_de_contas.h"

#include <QDateTime>
#include <QStringList>
#include <string>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/mensagens_plano.h"
#include "ledger/regras_conta.h"
#include "data/regra_violada.h"

namespace ledger {

namespace {

// The trailing space lets a WHERE clause be appended directly.
const char* const kColunasPlano =
    "SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, CODIGO, CODIGOECF, FOLHA, DATAINICIAL, DATAFINAL "
    "FROM PLANOCONTAS ";

// The columns an insert and a change both write.
void bindCampos(fb::Statement& st, const ContaPlano& conta) {
    st.bind("CONTAS", conta.contas);
    st.bind("NOME", conta.nome);
    st.bind("TIPO", conta.tipo);
    st.bind("TIPOCONTA", conta.tipoConta);
    st.bind("CODIGO", fb::nonEmpty(conta.codigo));
    st.bind("CODIGOECF", fb::nonEmpty(conta.codigoEcf));
    st.bind("FOLHA", conta.folha);
    st.bind("DATAINICIAL", fb::validDate(conta.dataInicial));
    st.bind("DATAFINAL", fb::validDate(conta.dataFinal));
}

}  // namespace

PlanoDeContas::PlanoDeContas(fb::Attachment& contabil, fb::Transaction& tx, data::MascaraContabil mascara, int usuario)
    : att_(contabil), tx_(tx), mascara_(std::move(mascara)), usuario_(usuario) {}

PlanoDeContas::~PlanoDeContas() = default;

// The statement is created only on the first call for a slot. The sql given on later calls is
// ignored, so each slot must always be used with the same text. It stays bound to att_ and tx_ for
// the object's lifetime.
fb::Statement& PlanoDeContas::preparado(std::unique_ptr<fb::Statement>& slot, const char* sql) {
    if (!slot) slot = std::make_unique<fb::Statement>(att_, tx_, QString::fromUtf8(sql));
    return *slot;
}

// Reads only the first row. CONTAS, TIPO and TIPOCONTA are trimmed, but NOME and the two codes are
// kept as stored. Missing dates become invalid QDates. The result set is closed so the cached
// statement can be executed again.
std::optional<ContaPlano> PlanoDeContas::leConta(fb::Statement& st) {
    fb::ResultSet rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    ContaPlano c;
    c.codigoContabil = rs.getInt("CODIGOCONTABIL");
    c.contas = rs.text("CONTAS").trimmed();
    c.nome = rs.text("NOME");
    c.tipo = rs.text("TIPO").trimmed();
    c.tipoConta = rs.text("TIPOCONTA").trimmed();
    c.codigo = rs.text("CODIGO");
    c.codigoEcf = rs.text("CODIGOECF");
    c.folha = rs.getInt("FOLHA");
    c.dataInicial = rs.getDate("DATAINICIAL").value_or(QDate());
    c.dataFinal = rs.getDate("DATAFINAL").value_or(QDate());
    rs.close();
    return c;
}

std::optional<ContaPlano> PlanoDeContas::porContas(const QString& contas) {
    // The temporary QByteArray's text is converted to a QString inside preparado, during the call.
    fb::Statement& st = preparado(porContas_, (QByteArray(kColunasPlano) + "WHERE CONTAS = :CONTAS").constData());
    st.bind("CONTAS", contas.trimmed());
    return leConta(st);
}

std::optional<ContaPlano> PlanoDeContas::porCodigoContabil(int codigoContabil) {
    fb::Statement& st = preparado(porCodigo_, (QByteArray(kColunasPlano) + "WHERE CODIGOCONTABIL = :CODIGO").constData());
    st.bind("CODIGO", codigoContabil);
    return leConta(st);
}

// FIRST 1 stops at the first posting line found, because only existence matters.
bool PlanoDeContas::temLancamentos(int codigoContabil) {
    fb::Statement& st = preparado(lancamentos_,
                                  "SELECT FIRST 1 SEQUENCIA FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = :CODIGO");
    st.bind("CODIGO", codigoContabil);
    fb::ResultSet rs = st.executeQuery();
    const bool tem = rs.next();
    rs.close();
    return tem;
}

SaidaDoCodigo PlanoDeContas::aoSairDoCodigo(const QString& contas) {
    const QString codigo = data::MascaraContabil::somenteDigitos(contas);
    // A code with no digits, or one not in the chart, needs no action: the default Nada.
    if (codigo.isEmpty()) return {};
    auto existente = porContas(codigo);
    if (!existente) return {};
    // The mask decides whether the stored code is analytic. An analytic code is an error. Anything
    // else is a grouping account, and its stored code is returned as pai for propoeSubConta.
    if (mascara_.analitica(existente->contas))
        return {SaidaDoCodigo::Acao::Erro,
                mensagens::contaJaCadastrada(*existente->codigoContabil, existente->contas, existente->nome), {}};
    return {SaidaDoCodigo::Acao::PerguntaSubConta, mensagens::perguntaSubConta(existente->nome), existente->contas};
}

PropostaSubConta PlanoDeContas::propoeSubConta(const QString& pai) {
    const QString codigo = data::MascaraContabil::somenteDigitos(pai);
    // A width of zero means the code's length is not a level with a level below it, so the
    // proposal carries neither a code nor a warning.
    if (mascara_.larguraDoFilho(static_cast<int>(codigo.size())) == 0) return {};
    // STARTING WITH returns the whole branch: the parent itself and every descendant at any depth.
    // The mask picks the next free child from that list.
    fb::Statement& st = preparado(ramo_, "SELECT CONTAS FROM PLANOCONTAS WHERE CONTAS STARTING WITH :PAI");
    st.bind("PAI", codigo);
    QStringList ramo;
    fb::ResultSet rs = st.executeQuery();
    while (rs.next()) ramo << rs.text("CONTAS").trimmed();
    if (auto proposta = mascara_.propoeSubConta(codigo, ramo)) return {*proposta, {}};
    // When the mask finds no free child, the warning shows the parent code in its formatted form.
    return {std::nullopt, mensagens::semSubContaLivre(mascara_.formata(codigo))};
}

ConferenciaReferencial PlanoDeContas::confereReferencial(const QString& codigo, const QDate& hoje) {
    // A blank referential code is accepted with no message and no description.
    if (codigo.trimmed().isEmpty()) return {};
    fb::Statement st(att_, tx_, QStringLiteral("SELECT DESCRICAO, DATAFINAL FROM PLANOREFERENCIA WHERE CODIGO = :CODIGO"));
    st.bind("CODIGO", codigo.trimmed());
    fb::ResultSet rs = st.executeQuery();
    if (!rs.next()) return {ConferenciaReferencial::Resultado::Erro, mensagens::kReferencialNaoCadastrado, {}};
    const QString descricao = rs.text("DESCRICAO");
    const auto fim = rs.getDate("DATAFINAL");
    // An expired referential code only warns and still returns its description. A missing final
    // date never expires.
    if (fim && *fim < hoje) return {ConferenciaReferencial::Resultado::Aviso, mensagens::kReferencialVencido, descricao};
    return {ConferenciaReferencial::Resultado::Ok, {}, descricao};
}

void PlanoDeContas::confereAntesDeGravar(ContaPlano& conta, bool inclusao) {
    // Normalising first means the uniqueness lookups below use the trimmed code, and a malformed
    // account fails before any query runs.
    normalizaParaGravar(conta, mascara_);
    // The code is unique in the whole chart (the table's constraint); the window's words
    // name the account that already holds it.
    if (auto mesmoCodigo = porContas(conta.contas);
        mesmoCodigo && (inclusao || mesmoCodigo->codigoContabil != conta.codigoContabil))
        throw data::RegraViolada(mensagens::contaJaCadastrada(*mesmoCodigo->codigoContabil, mesmoCodigo->contas,
                                                        mesmoCodigo->nome));
    // Only an insert that brings its own reduced code is checked here. Without one, the value
    // returned by RETURNING is used. An edit never changes the reduced code, because it identifies
    // the row.
    if (inclusao && conta.codigoContabil) {
        if (*conta.codigoContabil <= 0)
            throw data::RegraViolada(QStringLiteral("Código resumido inválido: %1").arg(*conta.codigoContabil));
        if (auto mesmoReduzido = porCodigoContabil(*conta.codigoContabil))
            throw data::RegraViolada(mensagens::contaJaCadastrada(*mesmoReduzido->codigoContabil, mesmoReduzido->contas,
                                                            mesmoReduzido->nome));
    }
    // Only a change to N on an existing account is checked. The field is set back to S before the
    // throw, so the caller's object already holds the allowed value.
    if (!inclusao && conta.tipo == u"N" && conta.codigoContabil && temLancamentos(*conta.codigoContabil)) {
        conta.tipo = QStringLiteral("S");
        throw data::RegraViolada(mensagens::kNaoMudaPermiteLancamento);
    }
}

// The account is taken by value, so the normalised copy is what gets written, not the caller's
// object.
int PlanoDeContas::inclui(ContaPlano conta) {
    confereAntesDeGravar(conta, true);
    fb::Statement& st = preparado(
        insere_,
        "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, CODIGO, CODIGOECF, FOLHA, "
        "DATAINICIAL, DATAFINAL, USER1, DATA1) VALUES (:CODIGOCONTABIL, :CONTAS, :NOME, :TIPO, :TIPOCONTA, :CODIGO, "
        ":CODIGOECF, :FOLHA, :DATAINICIAL, :DATAFINAL, :USER1, :DATA1) RETURNING CODIGOCONTABIL");
    st.bind("CODIGOCONTABIL", conta.codigoContabil);
    bindCampos(st, conta);
    st.bind("USER1", usuario_);
    st.bind("DATA1", QDateTime::currentDateTime());
    st.execute();
    // Returns 0 when RETURNING gives no value.
    return st.returned().getInt("CODIGOCONTABIL").value_or(0);
}

void PlanoDeContas::altera(ContaPlano conta) {
    if (!conta.codigoContabil) throw data::RegraViolada(mensagens::kRegistroNaoEncontrado);
    confereAntesDeGravar(conta, false);
    fb::Statement& st = preparado(
        altera_,
        "UPDATE PLANOCONTAS SET CONTAS = :CONTAS, NOME = :NOME, TIPO = :TIPO, TIPOCONTA = :TIPOCONTA, "
        "CODIGO = :CODIGO, CODIGOECF = :CODIGOECF, FOLHA = :FOLHA, DATAINICIAL = :DATAINICIAL, "
        "DATAFINAL = :DATAFINAL, USER1 = COALESCE(USER1, :USER2), DATA1 = COALESCE(DATA1, :DATA2), "
        "USER2 = :USER2, DATA2 = :DATA2 WHERE CODIGOCONTABIL = :CODIGOCONTABIL");
    bindCampos(st, conta);
    st.bind("USER2", usuario_);
    st.bind("DATA2", QDateTime::currentDateTime());
    st.bind("CODIGOCONTABIL", *conta.codigoContabil);
    // Zero rows updated means no row with that reduced code exists.
    if (st.execute() == 0) throw data::RegraViolada(mensagens::kRegistroNaoEncontrado);
}

void PlanoDeContas::exclui(int codigoContabil) {
    // Posting lines keep only the reduced code: without the account they would vanish from
    // the listings while still counting in the balances.
    if (temLancamentos(codigoContabil)) throw data::RegraViolada(mensagens::kHaDependentes);
    fb::Statement st(att_, tx_, QStringLiteral("DELETE FROM PLANOCONTAS WHERE CODIGOCONTABIL = :CODIGO"));
    st.bind("CODIGO", codigoContabil);
    // Zero rows deleted means the reduced code was not in the chart.
    if (st.execute() == 0) throw data::RegraViolada(mensagens::kRegistroNaoEncontrado);
}

// Each code is read again. Codes no longer in the chart are skipped without being counted. Every
// account passes altera's full checks. Only RegraViolada is caught, so any other error ends the
// loop. All changes share the caller's transaction. Example entry in recusadas: "11101001: Não é
// possivel mudar o campo Permite Lançamento...".
PlanoDeContas::ResultadoManutencao PlanoDeContas::aplicaManutencao(const QList<int>& codigosContabeis) {
    ResultadoManutencao r;
    for (int codigo : codigosContabeis) {
        auto conta = porCodigoContabil(codigo);
        if (!conta) continue;
        // The qualified name calls the free rule function. An unqualified call would find this
        // member instead.
        ledger::aplicaManutencao(*conta, mascara_);
        try {
            altera(*conta);
            ++r.alteradas;
        } catch (const data::RegraViolada& e) {
            r.recusadas << conta->contas + QStringLiteral(": ") + e.mensagem();
        }
    }
    return r;
}

}  // namespace ledger
