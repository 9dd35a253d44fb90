/*
 * Reads and writes cost centres in CENTROCUSTO within one transaction owned by the caller,
 * stamping the acting user on every insert and update. porNumero is the single reader most rules
 * go through. confereAntesDeGravar uses it to refuse a duplicate number, and the two recusa
 * methods use it to apply the centre's minimum date. Frequently used queries are prepared once per
 * object and reused, so an instance must not outlive the attachment and transaction it was built
 * with. Deletion is refused while any posting line still uses the centre.
 */
#include "costs/centros_de_custo.h"

#include <QDateTime>

#include "costs/regras_centro.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/mensagens_plano.h"
#include "data/regra_violada.h"

namespace costs {

namespace {

// Shared by inclui and altera so that both write the same set of editable columns; each caller
// binds the key and the audit columns itself.
void bindColunas(fb::Statement& st, const CentroCusto& c) {
    st.bind("NOME", c.nome);
    st.bind("RESULTADO", fb::nonEmpty(c.resultado));
    st.bind("CONTAS", fb::nonEmpty(c.contas));
    st.bind("TIPO", fb::nonEmpty(c.tipo));
    st.bind("CCUSTOFIN", c.ccustoFin);
    st.bind("CCUSTORH", fb::nonEmpty(c.ccustoRh));
    st.bind("DATAMIN", fb::validDate(c.dataMin));
}

}  // namespace

CentrosDeCusto::CentrosDeCusto(fb::Attachment& contabil, fb::Transaction& tx, int usuario)
    : att_(contabil), tx_(tx), usuario_(usuario) {}

CentrosDeCusto::~CentrosDeCusto() = default;

// Prepares the statement on first use and keeps it in the given slot, so later calls only rebind
// and execute.
fb::Statement& CentrosDeCusto::preparado(std::unique_ptr<fb::Statement>& slot, const char* sql) {
    if (!slot) slot = std::make_unique<fb::Statement>(att_, tx_, QString::fromUtf8(sql));
    return *slot;
}

std::optional<CentroCusto> CentrosDeCusto::porNumero(int numero) {
    fb::Statement& st = preparado(porNumero_,
                                  "SELECT CENTROCUSTO, NOME, RESULTADO, CONTAS, TIPO, CCUSTOFIN, CCUSTORH, DATAMIN "
                                  "FROM CENTROCUSTO WHERE CENTROCUSTO = :NUMERO");
    st.bind("NUMERO", numero);
    fb::ResultSet rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    CentroCusto c;
    c.numero = rs.getInt("CENTROCUSTO");
    c.nome = rs.text("NOME");
    c.resultado = rs.text("RESULTADO");
    c.contas = rs.text("CONTAS");
    c.tipo = rs.text("TIPO");
    c.ccustoFin = rs.getInt("CCUSTOFIN");
    c.ccustoRh = rs.text("CCUSTORH");
    // A null DATAMIN becomes an invalid QDate.
    c.dataMin = rs.getDate("DATAMIN").value_or(QDate());
    rs.close();
    return c;
}

bool CentrosDeCusto::usadoEmLancamentos(int numero) {
    fb::Statement& st = preparado(usado_, "SELECT FIRST 1 SEQUENCIA FROM LANCACONTABIL2 WHERE CCUSTO = :NUMERO");
    st.bind("NUMERO", numero);
    fb::ResultSet rs = st.executeQuery();
    // FIRST 1 stops at the first matching line; whether any row came back is the whole answer.
    const bool usado = rs.next();
    rs.close();
    return usado;
}

void CentrosDeCusto::confereAntesDeGravar(CentroCusto& centro, bool inclusao) {
    normalizaParaGravar(centro);
    // The duplicate check runs only on inclusion when a number is given; without one the server
    // assigns the number.
    if (inclusao && centro.numero)
        if (auto existente = porNumero(*centro.numero))
            throw data::RegraViolada(jaCadastrado(*existente->numero, existente->nome));
}

int CentrosDeCusto::inclui(CentroCusto centro) {
    confereAntesDeGravar(centro, true);
    fb::Statement& st = preparado(
        insere_,
        "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, RESULTADO, CONTAS, TIPO, CCUSTOFIN, CCUSTORH, DATAMIN, USER1, "
        "DATAUSER1) VALUES (:CENTROCUSTO, :NOME, :RESULTADO, :CONTAS, :TIPO, :CCUSTOFIN, :CCUSTORH, :DATAMIN, :USER1, "
        ":DATAUSER1) RETURNING CENTROCUSTO");
    st.bind("CENTROCUSTO", centro.numero);
    bindColunas(st, centro);
    st.bind("USER1", usuario_);
    st.bind("DATAUSER1", QDateTime::currentDateTime());
    st.execute();
    // RETURNING yields the number the row actually got, e.g. the server-assigned one when none was
    // given; it falls back to 0 if that value came back null.
    return st.returned().getInt("CENTROCUSTO").value_or(0);
}

void CentrosDeCusto::altera(CentroCusto centro) {
    if (!centro.numero) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
    confereAntesDeGravar(centro, false);
    fb::Statement st(att_, tx_,
                     QStringLiteral("UPDATE CENTROCUSTO SET NOME = :NOME, RESULTADO = :RESULTADO, CONTAS = :CONTAS, "
                                    "TIPO = :TIPO, CCUSTOFIN = :CCUSTOFIN, CCUSTORH = :CCUSTORH, DATAMIN = :DATAMIN, "
                                    "USER2 = :USER2, DATAUSER2 = :DATAUSER2 WHERE CENTROCUSTO = :CENTROCUSTO"));
    bindColunas(st, centro);
    st.bind("USER2", usuario_);
    st.bind("DATAUSER2", QDateTime::currentDateTime());
    st.bind("CENTROCUSTO", *centro.numero);
    // No row updated means the number no longer exists.
    if (st.execute() == 0) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
}

void CentrosDeCusto::exclui(int numero) {
    // Lines whose centre is gone drop out of the tax files and of the centre filters.
    if (usadoEmLancamentos(numero)) throw data::RegraViolada(ledger::mensagens::kHaDependentes);
    // The centre's mapping rows are deleted before the centre itself, and both deletes run in the
    // caller's transaction.
    fb::Statement mapa(att_, tx_, QStringLiteral("DELETE FROM CENTROCUSTOS_EXT WHERE CENTROCUSTO = :NUMERO"));
    mapa.bind("NUMERO", numero);
    mapa.execute();
    fb::Statement st(att_, tx_, QStringLiteral("DELETE FROM CENTROCUSTO WHERE CENTROCUSTO = :NUMERO"));
    st.bind("NUMERO", numero);
    if (st.execute() == 0) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
}

std::optional<QString> CentrosDeCusto::recusaParaLancamento(int numero, const QDate& data) {
    auto centro = porNumero(numero);
    // An unknown centre is refused for a posting, whereas recusaParaAlteracao raises no objection
    // to it.
    if (!centro) return kNaoCadastrado;
    return recusaPorDataMinimaUso(centro->nome, centro->dataMin, data);
}

std::optional<QString> CentrosDeCusto::recusaParaAlteracao(int numero, const QDate& data) {
    auto centro = porNumero(numero);
    if (!centro) return std::nullopt;
    return recusaPorDataMinimaAlteracao(centro->nome, centro->dataMin, data);
}

int CentrosDeCusto::centroDoDepartamento(int departamento, int padrao) {
    fb::Statement st(att_, tx_,
                     QStringLiteral("SELECT MIN(CENTROCUSTO) AS CENTRO FROM CENTROCUSTO WHERE CCUSTOFIN = :DEPTO"));
    st.bind("DEPTO", departamento);
    fb::ResultSet rs = st.executeQuery();
    // MIN always returns one row, which is null when no centre maps to the department and then
    // falls back to padrao. If centres 4 and 9 both map to the department, the result is 4.
    if (rs.next()) return rs.getInt("CENTRO").value_or(padrao);
    return padrao;
}

}  // namespace costs
