/*
 * Lists a period's postings for the grouping window and merges chosen lines into one new posting.
 * resumoDoPeriodo and linhasDoPeriodo each read in their own read-only transaction, and
 * totalizaSelecao and recusaDosTotais judge whether a selection balances. agrupa then rereads the
 * chosen lines by sequence and checks every source posting. In one write transaction it writes the
 * merged posting through GravadorLancamentos and deletes the sources. Finance links are moved to
 * the new number only after that commit, so a link that cannot be moved comes back as a warning
 * and the grouping stays in place.
 */
#include "ledger/agrupamento_lancamentos.h"

#include <map>
#include <set>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/marca_origem.h"
#include "ledger/regras_lancamento.h"
#include "ledger/vinculos_financeiro.h"

namespace ledger {

using ledger::LancamentoRecusado;

namespace {

// leLinhaAgrupavel reads these columns by position, so adding or reordering one here means
// changing that reader too. The trailing space lets a WHERE clause be appended directly.
const QString kSelecaoLinhas = QStringLiteral(
    "SELECT L2.SEQUENCIA, L2.NUMERO, L1.LOTE, L1.DATA, L2.CODIGOCONTABIL, P.CONTAS, P.NOME, L2.TIPO,"
    " ARRED2(L2.VALOR), L1.IMPORTADO, L2.CCUSTO, L1.HISTORICO, L2.HISTORICO"
    " FROM LANCACONTABIL2 L2 JOIN LANCACONTABIL1 L1 ON L1.NUMERO = L2.NUMERO"
    " LEFT JOIN PLANOCONTAS P ON P.CODIGOCONTABIL = L2.CODIGOCONTABIL ");

// A NULL lote or cost centre stays an empty optional, so it can be told apart from zero. Other
// NULLs become 0, an empty text or an invalid QDate. The account digits and the import mark are
// trimmed of surrounding spaces.
LinhaAgrupavel leLinhaAgrupavel(fb::ResultSet& rs) {
    LinhaAgrupavel l;
    l.sequencia = rs.getInt(0).value_or(0);
    l.numero = rs.getInt(1).value_or(0);
    l.lote = rs.getInt(2);
    l.data = rs.getDate(3).value_or(QDate());
    l.codigoContabil = rs.getInt(4).value_or(0);
    l.contas = rs.text(5).trimmed();
    l.nome = rs.text(6);
    l.tipo = rs.text(7);
    l.valor = rs.getMoney(8).value_or(money::Money());
    l.importado = rs.text(9).trimmed();
    l.ccusto = rs.getInt(10);
    l.historico = rs.text(11);
    l.historicoLinha = rs.text(12);
    return l;
}

// A source posting's header values are read inside the transaction and kept after the commit for
// relinking finance rows. linhas counts how many of its lines the selection holds.
struct Origem {
    QDate data;
    QString importado;
    bool encerramento = false;
    int linhas = 0;
};

}  // namespace

std::vector<ResumoLancamento> resumoDoPeriodo(fb::Attachment& att, const QDate& de, const QDate& ate) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    // Returns one row per posting, with its line count and rounded total, ordered by line count
    // and then by number.
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT L2.NUMERO, L1.DATA, COUNT(L2.NUMERO) AS QUANTIDADE,"
                                    " SUM(ARRED2(L2.VALOR)) AS VALOR"
                                    " FROM LANCACONTABIL2 L2 INNER JOIN LANCACONTABIL1 L1 ON (L1.NUMERO = L2.NUMERO)"
                                    " WHERE L1.DATA >= :W_DATA1 AND L1.DATA <= :W_DATA2"
                                    " GROUP BY L2.NUMERO, L1.DATA ORDER BY 3 ASC, 1 ASC"));
    auto rs = st.bind("W_DATA1", de).bind("W_DATA2", ate).executeQuery();
    std::vector<ResumoLancamento> r;
    while (rs.next())
        r.push_back({rs.getInt(0).value_or(0), rs.getDate(1).value_or(QDate()), rs.getInt(2).value_or(0),
                     rs.getMoney(3).value_or(money::Money())});
    return r;
}

std::vector<LinhaAgrupavel> linhasDoPeriodo(fb::Attachment& att, const QDate& de, const QDate& ate) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx,
                     kSelecaoLinhas + QStringLiteral("WHERE L1.DATA >= :W_DATA1 AND L1.DATA <= :W_DATA2"
                                                     " ORDER BY L2.NUMERO, L2.SEQUENCIA"));
    auto rs = st.bind("W_DATA1", de).bind("W_DATA2", ate).executeQuery();
    std::vector<LinhaAgrupavel> linhas;
    while (rs.next()) linhas.push_back(leLinhaAgrupavel(rs));
    return linhas;
}

TotaisSelecao totalizaSelecao(const std::vector<LinhaAgrupavel>& selecionadas) {
    TotaisSelecao t;
    // Any side other than exactly "D" adds to the credits. Example: lines D 100, C 60 and C 40
    // give debitos 100 and creditos 100.
    for (const LinhaAgrupavel& l : selecionadas) (l.tipo == QLatin1String("D") ? t.debitos : t.creditos) += l.valor;
    return t;
}

QString recusaDosTotais(const TotaisSelecao& t) {
    // A zero side is reported before any mismatch. Example: debits 100 and credits 0 give the
    // "igual a 0" message, not the mismatch one. The two parts of each message are separated by
    // \r.
    if (t.debitos.isZero() || t.creditos.isZero())
        return QStringLiteral("Impossivel prosseguir agrupamento\rTotal de Creditos ou Debitos não pode ser igual a 0");
    if (t.debitos != t.creditos)
        return QStringLiteral("Impossivel prosseguir agrupamento\rTotal de Creditos não corresponde ao Total de Debitos");
    return {};
}

AgrupamentoLancamentos::AgrupamentoLancamentos(fb::Attachment& contabil, ContextoManutencao contexto)
    : att_(contabil), ctx_(std::move(contexto)) {}

// Rights are checked before anything is read, because grouping both creates a posting and deletes
// others.
ResultadoAgrupamento AgrupamentoLancamentos::agrupa(const std::vector<int>& sequencias) {
    if (!ctx_.podeIncluir() || !ctx_.podeExcluir())
        throw LancamentoRecusado(ManutencaoLancamentos::semPermissao(QStringLiteral("agrupar lançamentos")));
    ResultadoAgrupamento resultado;
    std::map<int, Origem> origens;
    int novo = 0;
    {
        // Every read, check, write and delete below uses this transaction, and nothing is
        // committed until tx.commit() near the end.
        fb::Transaction tx(att_);
        std::vector<LinhaAgrupavel> selecionadas;
        {
            fb::Statement st(att_, tx, kSelecaoLinhas + QStringLiteral("WHERE L2.SEQUENCIA = :S"));
            std::set<int> vistas;
            for (int s : sequencias) {
                // A repeated sequence is skipped, so the same line is not counted twice in the
                // totals or copied twice into the new posting. An unknown sequence stops the whole
                // grouping.
                if (!vistas.insert(s).second) continue;
                auto rs = st.bind("S", s).executeQuery();
                if (!rs.next()) throw LancamentoRecusado(QStringLiteral("Registro não Encontrado!"));
                selecionadas.push_back(leLinhaAgrupavel(rs));
            }
        }
        if (selecionadas.empty())
            throw LancamentoRecusado(QStringLiteral("Selecione as partidas a agrupar."));
        if (QString m = recusaDosTotais(totalizaSelecao(selecionadas)); !m.isEmpty()) throw LancamentoRecusado(m);

        ledger::GravadorLancamentos gravador(att_, tx);
        // std::map keeps the source numbers in ascending order, so they are checked and later
        // deleted in that order.
        for (const LinhaAgrupavel& l : selecionadas) ++origens[l.numero].linhas;
        {
            fb::Statement cab(att_, tx,
                              QStringLiteral("SELECT DATA, IMPORTADO, ENCERRAMENTO, (SELECT COUNT(*) FROM LANCACONTABIL2 "
                                             "WHERE NUMERO = :N2) FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            for (auto& [numero, o] : origens) {
                auto rs = cab.bind("N", numero).bind("N2", numero).executeQuery();
                rs.next();
                o.data = rs.getDate(0).value_or(QDate());
                o.importado = rs.text(1).trimmed();
                o.encerramento = rs.text(2) == QLatin1String("S");
                // total counts every line the posting has in the database. Example: a posting with
                // 3 lines of which 2 are selected has total 3 and linhas 2, and is refused.
                const int total = rs.getInt(3).value_or(0);
                rs.close();
                // Deleting the posting would take its other lines along.
                if (total != o.linhas)
                    throw LancamentoRecusado(
                        QStringLiteral("Impossivel prosseguir agrupamento\rO lançamento %1 tem partidas fora da seleção.\r"
                                       "Selecione todas as partidas de cada lançamento a agrupar.")
                            .arg(numero));
                // The source is deleted as the entry page deletes a posting.
                ledger::regras::verificaTravaContabil(o.data, ctx_.travaContabil,
                                                           ledger::regras::Operacao::ExclusaoDoLancamento);
            }
        }
        // Each line that has a cost centre is checked against that centre's lock at the line's own
        // date. The centre is read through the writer's cache.
        for (const LinhaAgrupavel& l : selecionadas)
            if (l.ccusto) ledger::regras::verificaTravaCentroCusto(gravador.cadastro().centro(*l.ccusto), l.data);

        // The first line is the first one in the order the sequences were passed, after repeats
        // are removed. It is not necessarily the lowest number.
        const LinhaAgrupavel& primeira = selecionadas.front();
        ledger::Lancamento agrupado;
        agrupado.cabecalho.data = primeira.data;
        agrupado.cabecalho.historico = primeira.historico;
        agrupado.cabecalho.tipo = QStringLiteral("Agrupado");
        for (const LinhaAgrupavel& l : selecionadas)
            agrupado.linhas.push_back({l.codigoContabil, l.tipo, l.valor, l.ccusto, l.historicoLinha});
        ledger::Verificacoes v = ledger::Verificacoes::daEntrada(ctx_.travaContabil);
        // Balance is demanded on top of the entry page's checks under the company lock date.
        v.equilibrio = true;
        gravador.verifica(agrupado, v);
        // The header is written first because every line needs its number.
        novo = gravador.gravaCabecalho(agrupado.cabecalho, ctx_.autor(), v, ctx_.usuario);
        for (const auto& linha : agrupado.linhas) gravador.gravaLinha(novo, agrupado.cabecalho.data, linha, ctx_.autor(), v);
        {
            // The sources are deleted after the new posting is written, in the same transaction,
            // so a commit never leaves both the old and the new postings, or neither of them.
            fb::Statement apaga(att_, tx, QStringLiteral("DELETE FROM LANCACONTABIL1 WHERE NUMERO = :N"));
            for (const auto& [numero, o] : origens) apaga.bind("N", numero).execute();
        }
        tx.commit();
    }
    resultado.numero = novo;
    // This runs only when a finance database is set. Each source's import mark is parsed to find
    // the finance rows to repoint. A failure is returned as text and collected in avisos; the
    // committed grouping is not undone.
    if (ctx_.financeiro) {
        ledger::VinculosFinanceiro vinculos(*ctx_.financeiro);
        for (const auto& [numero, o] : origens)
            if (auto falha = vinculos.reaponta(numero, novo, ledger::MarcaOrigem::analisa(o.importado), o.encerramento))
                resultado.avisos.push_back(*falha);
    }
    return resultado;
}

}  // namespace ledger
