/*
 * Validates, lists, inserts, updates and deletes budget rows of the ORCAMENTO table in the finance
 * database. The checks live in confereNaTransacao, which the public check runs in its own
 * read-only transaction and which inclui and altera run inside their write transaction, so
 * validation and write see the same snapshot. A refused row makes the write throw
 * data::RegraViolada before any change statement is run. One helper binds the row columns and
 * author stamps for both insert and update.
 */
#include "budget/lancamento_orcamento.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace budget {

using money::Money;

namespace {

// Returns true when the query, bound with its K parameter, yields at least one row; the SQL must
// name its parameter :K.
bool existeNoFinanceiro(fb::Attachment& fin, fb::Transaction& tx, const char* sql, int chave) {
    fb::Statement st(fin, tx, QString::fromLatin1(sql));
    st.bind("K", chave);
    auto rs = st.executeQuery();
    return rs.next();
}

// An empty optional binds SQL NULL rather than 0.
QVariant inteiroOuNulo(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

void ligaColunasOrcamento(fb::Statement& st, const LinhaOrcamentoFinanceiro& l, const AutorOrcamento& a) {
    st.bind("ANO", inteiroOuNulo(l.ano)).bind("DEPTO", inteiroOuNulo(l.depto)).bind("CUSTOS", inteiroOuNulo(l.custos));
    // The amount is bound as a double converted from Money; a missing amount binds NULL.
    st.bind("VALOR", l.orcamento ? QVariant(l.orcamento->toDouble()) : QVariant());
    st.bind("PLANO", inteiroOuNulo(l.planoContasId)).bind("U", a.usuario);
    // The IP is cut to 16 characters and the version to 20; empty strings bind NULL instead of
    // empty text.
    st.bind("IP", a.ip.isEmpty() ? QVariant() : QVariant(a.ip.left(16)));
    st.bind("VERSAO", a.versao.isEmpty() ? QVariant() : QVariant(a.versao.left(20)));
}

QString confereNaTransacao(fb::Attachment& fin, fb::Transaction& tx, const LinhaOrcamentoFinanceiro& l) {
    // Checks run in this order and the first failure is returned: a year from 1900 to 9999, a
    // nature present, the nature found in CUSTOS, then the department if one is given. A year of
    // 850 is refused; 2024 passes.
    if (!l.ano || *l.ano < 1900 || *l.ano > 9999) return QStringLiteral("Informe o ano com quatro dígitos.");
    if (!l.custos) return QStringLiteral("Campo 'CUSTOS' deve possuir um valor");
    if (!existeNoFinanceiro(fin, tx, "SELECT 1 FROM CUSTOS WHERE CUSTOS = :K", *l.custos))
        return QStringLiteral("Natureza de Operação não Cadastrada");
    // A missing department is accepted; only a department that is given must exist.
    if (l.depto && !existeNoFinanceiro(fin, tx, "SELECT 1 FROM DEPARTAMENTO WHERE DEPTO = :K", *l.depto))
        return QStringLiteral("Departamento não Cadastrado");
    return {};
}

}  // namespace

QString confereLinhaOrcamento(fb::Attachment& fin, const LinhaOrcamentoFinanceiro& l) {
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    return confereNaTransacao(fin, tx, l);
}

namespace lancamento_orcamento {

std::vector<LinhaOrcamentoFinanceiro> doAno(fb::Attachment& fin, int ano) {
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT INDICE, ANO, DEPTO, CUSTOS, ORCAMENTO, PLANOCONTAS_ID FROM ORCAMENTO"
                                    " WHERE ANO = :ANO ORDER BY ANO DESC, CUSTOS, INDICE"));
    st.bind("ANO", ano);
    auto rs = st.executeQuery();
    std::vector<LinhaOrcamentoFinanceiro> r;
    while (rs.next()) {
        LinhaOrcamentoFinanceiro l;
        l.indice = rs.getInt(0).value_or(0);
        l.ano = rs.getInt(1);
        l.depto = rs.getInt(2);
        l.custos = rs.getInt(3);
        // A NULL amount leaves orcamento empty instead of zero.
        if (auto v = rs.getDouble(4)) l.orcamento = Money::fromDouble(*v);
        l.planoContasId = rs.getInt(5);
        r.push_back(l);
    }
    return r;
}

int inclui(fb::Attachment& fin, const LinhaOrcamentoFinanceiro& l, const AutorOrcamento& a) {
    fb::Transaction tx(fin);
    // The check runs in the write transaction; on a refusal the exception leaves before commit, so
    // nothing is written.
    if (QString erro = confereNaTransacao(fin, tx, l); !erro.isEmpty()) throw data::RegraViolada(erro);
    fb::Statement st(fin, tx,
                     QStringLiteral("INSERT INTO ORCAMENTO (ANO, DEPTO, CUSTOS, ORCAMENTO, PLANOCONTAS_ID, USER1, DATA1,"
                                    " DATAUSER1, IP, VERSAO) VALUES (:ANO, :DEPTO, :CUSTOS, :VALOR, :PLANO, :U,"
                                    " CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, :IP, :VERSAO) RETURNING INDICE"));
    ligaColunasOrcamento(st, l, a);
    st.execute();
    // INDICE comes from the RETURNING clause, or 0 if it is absent.
    const int indice = st.returned().getInt("INDICE").value_or(0);
    tx.commit();
    return indice;
}

void altera(fb::Attachment& fin, const LinhaOrcamentoFinanceiro& l, const AutorOrcamento& a) {
    fb::Transaction tx(fin);
    if (QString erro = confereNaTransacao(fin, tx, l); !erro.isEmpty()) throw data::RegraViolada(erro);
    fb::Statement st(fin, tx,
                     QStringLiteral("UPDATE ORCAMENTO SET ANO = :ANO, DEPTO = :DEPTO, CUSTOS = :CUSTOS, ORCAMENTO = :VALOR,"
                                    " PLANOCONTAS_ID = :PLANO, USER2 = :U, DATA2 = CURRENT_TIMESTAMP,"
                                    " DATAUSER2 = CURRENT_TIMESTAMP, IP1 = :IP, VERSAO1 = :VERSAO WHERE INDICE = :INDICE"));
    ligaColunasOrcamento(st, l, a);
    // The row is matched by linha.indice, so it must carry the INDICE of a row read earlier, for
    // example by doAno.
    st.bind("INDICE", l.indice).execute();
    tx.commit();
}

void exclui(fb::Attachment& fin, int indice) {
    fb::Transaction tx(fin);
    // No check runs before deleting; the row is removed by INDICE alone.
    fb::Statement st(fin, tx, QStringLiteral("DELETE FROM ORCAMENTO WHERE INDICE = :INDICE"));
    st.bind("INDICE", indice).execute();
    tx.commit();
}

}  // namespace lancamento_orcamento

}  // namespace budget
