/*
 * Copies the accounting plan's revenue and expense accounts into the finance database's CUSTOS
 * natures. The accounts are read first in a read-only accounting transaction. Each one is then
 * checked and inserted inside a single finance transaction committed at the end. The result counts
 * inserted and already-present accounts and lists each refused one with a reason.
 */
#include "ledger/exportacao_financeiro.h"

#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

namespace {

struct ContaExportada {
    int codigo = 0;
    QString contas, nome, tipo;
};

// Takes codes starting with 3 or 4, in code order. TIPO is trimmed and upper-cased so the S test
// below also matches " s ".
std::vector<ContaExportada> receitasEDespesas(fb::Attachment& contabil) {
    std::vector<ContaExportada> contas;
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO FROM PLANOCONTAS "
                                                  "WHERE CONTAS STARTING WITH '3' OR CONTAS STARTING WITH '4' "
                                                  "ORDER BY CONTAS"));
    auto rs = st.executeQuery();
    while (rs.next())
        contas.push_back({rs.getInt("CODIGOCONTABIL").value_or(0), rs.text("CONTAS").trimmed(), rs.text("NOME").trimmed(),
                          rs.text("TIPO").trimmed().toUpper()});
    return contas;
}

// True when the query, with :V bound, returns any row. It serves both the CONTAS test and the
// CUSTOS key test.
bool existeCusto(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const QVariant& valor) {
    fb::Statement st(att, tx, sql);
    st.bind(QStringLiteral("V"), valor);
    auto rs = st.executeQuery();
    return rs.next();
}

}  // namespace

ResultadoExportacaoFinanceiro exportaReceitasEDespesas(fb::Attachment& contabil, fb::Attachment& financeiro) {
    constexpr int kTamanhoContabilx = 10;  // CUSTOS.CONTABILX
    ResultadoExportacaoFinanceiro r;
    const std::vector<ContaExportada> contas = receitasEDespesas(contabil);
    fb::Transaction tx(financeiro);
    fb::Statement insere(financeiro, tx,
                         QStringLiteral("INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, ANALITICO, TIPOCUSTO, ATIVO, RESULTADO, "
                                        "LISTAR, CONTABILX, OPERACIONAL, TIPOCONTA) VALUES (:CUSTOS, :CONTAS, :NOME, :ANALITICO, "
                                        "'Import.', 'S', 'S', :LISTAR, :CONTAS, 'S', :TIPOCONTA)"));
    // An existing CONTAS is counted before the length is looked at, so a too-long code already
    // present is not refused. For example, 31101001 has 8 characters and passes the 10-character
    // limit.
    for (const ContaExportada& c : contas) {
        if (existeCusto(financeiro, tx, QStringLiteral("SELECT 1 FROM CUSTOS WHERE CONTAS = :V"), c.contas)) {
            ++r.existentes;
            continue;
        }
        if (c.contas.size() > kTamanhoContabilx) {
            r.recusadas << c.contas + QStringLiteral(": código maior que o campo da natureza");
            continue;
        }
        if (existeCusto(financeiro, tx, QStringLiteral("SELECT 1 FROM CUSTOS WHERE CUSTOS = :V"), c.codigo)) {
            r.recusadas << c.contas + QStringLiteral(": a natureza %1 já existe com outra conta").arg(c.codigo);
            continue;
        }
        // The name is cut to 40 characters. CONTAS is bound once and fills both CONTAS and
        // CONTABILX in the insert.
        insere.bind(QStringLiteral("CUSTOS"), c.codigo);
        insere.bind(QStringLiteral("CONTAS"), c.contas);
        insere.bind(QStringLiteral("NOME"), c.nome.left(40));
        insere.bind(QStringLiteral("ANALITICO"), fb::nonEmpty(c.tipo));
        // An account that takes postings is a listed nature; a grouping one is a summary.
        insere.bind(QStringLiteral("LISTAR"), c.tipo == u"S" ? QStringLiteral("N") : QStringLiteral("S"));
        // Every code not starting with 3 is labelled an expense; the query only lets group 4 reach
        // here.
        insere.bind(QStringLiteral("TIPOCONTA"), c.contas.startsWith(u'3') ? QStringLiteral("Receita") : QStringLiteral("Despesa"));
        insere.execute();
        ++r.incluidas;
    }
    tx.commit();
    return r;
}

}  // namespace ledger
