/*
 * Writes accounting postings and reads their totals. grava first checks the whole posting through
 * verifica: the header rules, each line through cadastro_, and the balance when asked. It then
 * inserts the header, which yields the number the database assigns, and inserts every line under
 * that number. The two insert statements are prepared on first use and reused for the writer's
 * lifetime, all on the caller's attachment and transaction. gravaLancamento wraps one posting in a
 * transaction of its own and commits it, while the totals come from stored procedures read through
 * leSaldos.
 */
#include "ledger/gravador_lancamentos.h"

#include <QVariant>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

namespace {

// A flag column: "S" when set, NULL otherwise.
std::optional<QString> marcador(bool ligado) { return ligado ? std::optional<QString>(QStringLiteral("S")) : std::nullopt; }

// The column names are passed in because the two procedures name their totals differently
// (DEBITOS/CREDITOS against DEBITO/CREDITO). Only the first row is read; when the procedure
// returns none, all three totals stay default Money.
Saldos leSaldos(fb::ResultSet& rs, const char* debito, const char* credito) {
    Saldos s;
    if (rs.next()) {
        s.debitos = rs.getMoney(debito).value_or(money::Money());
        s.creditos = rs.getMoney(credito).value_or(money::Money());
        s.diferenca = rs.getMoney("DIFERENCA").value_or(money::Money());
        // The result set is closed only on the path where a row was read.
        rs.close();
    }
    return s;
}

// Date and history are always checked; the lock date only when the caller sets verificaTrava.
void verificaCabecalho(const CabecalhoLancamento& c, const Verificacoes& v) {
    regras::verificaData(c.data);
    regras::verificaHistorico(c.historico);
    if (v.verificaTrava) regras::verificaTravaContabil(c.data, v.travaContabil, regras::Operacao::InclusaoOuAlteracao);
}

}  // namespace

Saldos somaLinhas(const std::vector<LinhaLancamento>& linhas) {
    Saldos s;
    // Any side other than "D" is added to credits; for example "D" 100 and "C" 60 give debitos
    // 100, creditos 60, diferenca 40.
    for (const LinhaLancamento& l : linhas) (l.tipo == QLatin1String("D") ? s.debitos : s.creditos) += l.valor;
    s.diferenca = s.debitos - s.creditos;
    return s;
}

GravadorLancamentos::GravadorLancamentos(fb::Attachment& contabil, fb::Transaction& tx)
    : att_(contabil), tx_(tx), cadastro_(contabil, tx) {}

GravadorLancamentos::~GravadorLancamentos() = default;

void GravadorLancamentos::verifica(const Lancamento& lancamento, const Verificacoes& v) {
    verificaCabecalho(lancamento.cabecalho, v);
    for (const LinhaLancamento& linha : lancamento.linhas) cadastro_.verificaLinha(linha, lancamento.cabecalho.data, v);
    if (v.equilibrio) regras::verificaEquilibrio(somaLinhas(lancamento.linhas));
}

int GravadorLancamentos::grava(const Lancamento& lancamento, const AutorGravacao& autor, const Verificacoes& v) {
    // The right to include is checked before any rule, so a refused author learns nothing about
    // the posting's faults.
    autor.exigeInclusao();
    verifica(lancamento, v);
    // An empty Verificacoes is passed because verifica has already applied the caller's optional
    // checks; only the always-on rules run again inside gravaCabecalho and gravaLinha.
    const int numero = gravaCabecalho(lancamento.cabecalho, autor, Verificacoes{});
    for (const LinhaLancamento& linha : lancamento.linhas)
        gravaLinha(numero, lancamento.cabecalho.data, linha, autor, Verificacoes{});
    return numero;
}

void bindCabecalho(fb::Statement& st, const CabecalhoLancamento& c) {
    st.bind("DATA", c.data)
        .bind("HISTORICO", c.historico)
        .bind("LOTE", c.lote)
        .bind("DOCUMENTO", fb::nonEmpty(c.documento))
        .bind("REFERENCIA", fb::nonEmpty(c.referencia))
        .bind("TIPO", fb::nonEmpty(c.tipo))
        .bind("IMPORTADO", fb::nonEmpty(c.importado.trimmed()))
        .bind("ENCERRAMENTO", marcador(c.encerramento))
        .bind("TRANSFERENCIA", marcador(c.transferencia))
        .bind("COMPETENCIA", c.competencia)
        .bind("IMAGEM", fb::nonEmpty(c.imagem));
}

void bindLinha(fb::Statement& st, const LinhaLancamento& l) {
    st.bind("CODIGOCONTABIL", l.codigoContabil)
        .bind("TIPO", l.tipo)
        .bind("VALOR", l.valor)
        .bind("CCUSTO", l.ccusto)
        .bind("HISTORICO", l.historico);
}

int GravadorLancamentos::gravaCabecalho(const CabecalhoLancamento& c, const AutorGravacao& autor, const Verificacoes& v,
                                        std::optional<int> alterador) {
    autor.exigeInclusao();
    verificaCabecalho(c, v);
    // Prepared once per writer, so a posting with many lines does not re-prepare the insert for
    // each one.
    if (!insereCabecalho_)
        insereCabecalho_ = std::make_unique<fb::Statement>(
            att_, tx_,
            QStringLiteral("INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, LOTE, DOCUMENTO, REFERENCIA, TIPO, IMPORTADO, "
                           "ENCERRAMENTO, TRANSFERENCIA, COMPETENCIA, IMAGEM, USER1, DATA1, USER2) "
                           "VALUES (:DATA, :HISTORICO, :LOTE, :DOCUMENTO, :REFERENCIA, :TIPO, :IMPORTADO, "
                           ":ENCERRAMENTO, :TRANSFERENCIA, :COMPETENCIA, :IMAGEM, :USER1, CURRENT_TIMESTAMP, :USER2) "
                           "RETURNING NUMERO"));
    fb::Statement& st = *insereCabecalho_;
    bindCabecalho(st, c);
    // USER1 is the author; USER2 is only the optional changer given by the entry window.
    st.bind("USER1", autor.usuario()).bind("USER2", alterador);
    st.execute();
    // NUMERO comes back from the INSERT's RETURNING clause.
    return *st.returned().getInt("NUMERO");
}

int GravadorLancamentos::gravaLinha(int numero, const QDate& data, const LinhaLancamento& linha,
                                    const AutorGravacao& autor, const Verificacoes& v) {
    autor.exigeInclusao();
    // The lock date is repeated here because gravaLinha can be called on its own, and it is
    // checked against the posting's date passed in, not a date of the line.
    if (v.verificaTrava) regras::verificaTravaContabil(data, v.travaContabil, regras::Operacao::InclusaoOuAlteracao);
    cadastro_.verificaLinha(linha, data, v);
    if (!insereLinha_)
        insereLinha_ = std::make_unique<fb::Statement>(
            att_, tx_,
            QStringLiteral("INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, USER1, "
                           "DATA1) VALUES (:NUMERO, :CODIGOCONTABIL, :TIPO, :VALOR, :CCUSTO, :HISTORICO, :USER1, "
                           "CURRENT_TIMESTAMP) RETURNING SEQUENCIA"));
    fb::Statement& st = *insereLinha_;
    bindLinha(st, linha);
    st.bind("NUMERO", numero).bind("USER1", autor.usuario());
    st.execute();
    // SEQUENCIA is the line's key within the posting, also read back through RETURNING.
    return *st.returned().getInt("SEQUENCIA");
}

std::optional<int> GravadorLancamentos::procuraPorMarca(const QString& importado) {
    // MIN picks the lowest number when several postings carry the same mark.
    fb::Statement st(att_, tx_, QStringLiteral("SELECT MIN(NUMERO) FROM LANCACONTABIL1 WHERE IMPORTADO = :I"));
    // The mark is trimmed, as bindCabecalho trims IMPORTADO before storing it, so the two compare
    // alike.
    auto rs = st.bind("I", importado.trimmed()).executeQuery();
    std::optional<int> numero;
    if (rs.next()) numero = rs.getInt(0);
    return numero;
}

Saldos GravadorLancamentos::saldosDoLancamento(int numero) {
    fb::Statement st(att_, tx_,
                     QStringLiteral("SELECT DEBITOS, CREDITOS, DIFERENCA FROM CALC_SALDOS_LANCA(:NUMERO)"));
    auto rs = st.bind("NUMERO", numero).executeQuery();
    // CALC_SALDOS_LANCA names its columns DEBITOS/CREDITOS.
    return leSaldos(rs, "DEBITOS", "CREDITOS");
}

Saldos GravadorLancamentos::saldosDoDia(const QDate& de, const QDate& ate, std::optional<int> ccustoDe,
                                        std::optional<int> ccustoAte) {
    fb::Statement st(att_, tx_,
                     QStringLiteral("SELECT DEBITO, CREDITO, DIFERENCA FROM CALC_SALDOS_DIA(:DE, :ATE, :CC1, :CC2)"));
    auto rs = st.bind("DE", de).bind("ATE", ate).bind("CC1", ccustoDe).bind("CC2", ccustoAte).executeQuery();
    // CALC_SALDOS_DIA names its columns DEBITO/CREDITO.
    return leSaldos(rs, "DEBITO", "CREDITO");
}

int gravaLancamento(fb::Attachment& contabil, const Lancamento& lancamento, const AutorGravacao& autor,
                    const Verificacoes& v) {
    // The writer lives in an inner scope, so it and its prepared statements are destroyed before
    // the commit.
    fb::Transaction tx(contabil);
    int numero = 0;
    {
        GravadorLancamentos gravador(contabil, tx);
        numero = gravador.grava(lancamento, autor, v);
    }
    // Reached only when every check and insert succeeded.
    tx.commit();
    return numero;
}

}  // namespace ledger
