/*
 * Builds the trial balance by reading the chart of accounts and the per-account sums, then rolling
 * each account's own sums up to every ancestor found by code prefix, and finally filtering,
 * totalling and flagging the rows for printing. The sums come from the SALDOMENSAL monthly
 * balances when the filter takes whole months and every cost centre and keeps the closing
 * postings. Otherwise they come from one grouped pass over the LANCACONTABIL1/LANCACONTABIL2
 * posting lines. Both paths give one SomaConta per account: the opening before the start date plus
 * the period's debits and credits. The public readers let other reports share one transaction and
 * one chart across periods before calling the vector overload of montaBalancete.
 */
#include "reports/balancete.h"

#include "reports/valida_filtro_livros.h"

#include <QHash>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/condicoes_lancamento.h"
#include "reports/demonstracoes.h"

namespace reports {

namespace {

// The rows come back in CONTAS order, which the printed rows keep. A null CODIGOCONTABIL becomes
// 0. CONTAS and TIPO are trimmed so that prefix lookups and range comparisons match.
std::vector<ContaPlano> lePlanoBalancete(fb::Attachment& att, fb::Transaction& tx) {
    std::vector<ContaPlano> plano;
    fb::Statement st(att, tx, QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO FROM PLANOCONTAS ORDER BY CONTAS"));
    auto rs = st.executeQuery();
    while (rs.next())
        plano.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2), rs.text(3).trimmed()});
    return plano;
}

// Declared ahead so that leSomas can fall back to it.
std::vector<SomaConta> leSomasDeLancamentos(fb::Attachment& att, fb::Transaction& tx, const FiltroBalancete& f);

// Whole months of every cost centre come from the monthly balances: accounts x months rows
// instead of every line since the first year.
std::vector<SomaConta> leSomas(fb::Attachment& att, fb::Transaction& tx, const FiltroBalancete& f);

// One pass over the lines up to the end date: the opening (before the start) and the period
// movement of each account that has lines. "+ 0" keeps the server from walking the account
// index to group (a natural scan and a sort is far faster over the whole history).
bool cabeNoSaldoMensal(const FiltroBalancete& f) {
    // Month by month only works when every month of the period is whole: from the 1st of month 3
    // to the last day of month 5 qualifies, but ending on the day before does not. A cost-centre
    // selection, or leaving out the closing postings entirely, forces the line-by-line pass.
    return !f.semEncerramento && f.centros.kind() == costs::CostCentreSelection::Kind::All && f.de.day() == 1 &&
           f.ate.day() == f.ate.daysInMonth();
}

std::vector<SomaConta> leSomas(fb::Attachment& att, fb::Transaction& tx, const FiltroBalancete& f) {
    if (cabeNoSaldoMensal(f)) {
        // "Emissão antes do encerramento": the closing postings stay in the opening, out of the period.
        const QString noPeriodo = f.antesEncerramento ? QStringLiteral("MES >= :DE AND ENCERRAMENTO <> 'S'")
                                                      : QStringLiteral("MES >= :DE");
        // The opening adds every month before :DE as debit minus credit, while the period columns
        // keep debits and credits apart. Months after :ATE are cut by the WHERE.
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT CODIGOCONTABIL + 0, SUM(IIF(MES < :DE, DEBITO - CREDITO, 0)),"
                                        " SUM(IIF(%1, DEBITO, 0)), SUM(IIF(%1, CREDITO, 0))"
                                        " FROM SALDOMENSAL WHERE MES <= :ATE GROUP BY 1")
                             .arg(noPeriodo));
        st.bind("DE", f.de).bind("ATE", f.ate);
        auto rs = st.executeQuery();
        std::vector<SomaConta> somas;
        while (rs.next())
            somas.push_back({rs.getInt(0).value_or(0), rs.getMoney(1).value_or(money::Money()),
                             rs.getMoney(2).value_or(money::Money()), rs.getMoney(3).value_or(money::Money())});
        return somas;
    }
    return leSomasDeLancamentos(att, tx, f);
}

std::vector<SomaConta> leSomasDeLancamentos(fb::Attachment& att, fb::Transaction& tx, const FiltroBalancete& f) {
    // Opening and movement come from the same filtered lines, so the cost-centre condition
    // restricts both alike.
    const data::CondicaoSql centros = *reports::linhasDosCentros(f.centros, SemCentro::Exclui);
    // Each line is rounded with ARRED2 and then signed for the opening (debit +1, credit −1),
    // while period debits and credits are summed apart. %2 drops the closing postings from every
    // line, opening included, when semEncerramento is set. %3 drops them only from the period
    // columns when antesEncerramento is set, so they stay in the opening.
    const QString sql = QStringLiteral(
        "SELECT LANCACONTABIL2.CODIGOCONTABIL + 0 AS CONTA,"
        " SUM(IIF(LANCACONTABIL1.DATA < :DE, IIF(LANCACONTABIL2.TIPO = 'D', 1, -1)"
        " * ARRED2(LANCACONTABIL2.VALOR), 0)) AS ANTERIOR,"
        " SUM(IIF(LANCACONTABIL1.DATA >= :DE%3 AND LANCACONTABIL2.TIPO = 'D',"
        " ARRED2(LANCACONTABIL2.VALOR), 0)) AS DEBITO,"
        " SUM(IIF(LANCACONTABIL1.DATA >= :DE%3 AND LANCACONTABIL2.TIPO = 'C',"
        " ARRED2(LANCACONTABIL2.VALOR), 0)) AS CREDITO"
        " FROM LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
        " WHERE LANCACONTABIL1.DATA <= :ATE AND %1%2 GROUP BY 1")
        .arg(centros.textoLiteral(), f.semEncerramento ? QStringLiteral(" AND ") + semEncerramento().textoLiteral()
                                                       : QString(),
             f.antesEncerramento ? QStringLiteral(" AND ") + semEncerramento().textoLiteral() : QString());
    fb::Statement st(att, tx, sql);
    st.bind("DE", f.de).bind("ATE", f.ate);
    auto rs = st.executeQuery();
    std::vector<SomaConta> somas;
    while (rs.next())
        somas.push_back({rs.getInt(0).value_or(0), rs.getMoney(1).value_or(money::Money()), rs.getMoney(2).value_or(money::Money()),
                         rs.getMoney(3).value_or(money::Money())});
    return somas;
}

}  // namespace

std::vector<ContaPlano> lePlanoDeContas(fb::Attachment& contabil, fb::Transaction& tx) { return lePlanoBalancete(contabil, tx); }

// Opens its own read-only transaction and always reads the posting lines, even when the monthly
// balances would serve.
std::vector<SomaConta> leSomasLancamentos(fb::Attachment& contabil, const FiltroBalancete& filtro) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    return leSomasDeLancamentos(contabil, tx, filtro);
}

// Chooses between monthly balances and posting lines as leSomas does, inside the caller's
// transaction.
std::vector<SomaConta> leSomasDoPeriodo(fb::Attachment& contabil, fb::Transaction& tx, const FiltroBalancete& filtro) {
    return leSomas(contabil, tx, filtro);
}

// Returns nullopt without touching the database when the filter does not fit the monthly balances.
std::optional<std::vector<SomaConta>> leSomasMensais(fb::Attachment& contabil, const FiltroBalancete& f) {
    if (!cabeNoSaldoMensal(f)) return std::nullopt;
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    return leSomas(contabil, tx, f);
}

// Returns the first failing message, checking period and cost centres before the account range; an
// empty string accepts the filter.
QString validaFiltroBalancete(const FiltroBalancete& f) {
    if (QString m = validaPeriodoECentros(f.de, f.ate, f.centros); !m.isEmpty()) return m;
    if (QString m = validaFaixaDeContas(f.contaDe, f.contaAte); !m.isEmpty()) return m;
    return {};
}

// The filter is checked before any transaction opens, and the chart and the sums are read in the
// same transaction.
Balancete montaBalancete(fb::Attachment& contabil, const FiltroBalancete& filtro, const QString& mascara) {
    if (QString erro = validaFiltroBalancete(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    std::vector<ContaPlano> plano = lePlanoBalancete(contabil, tx);
    std::vector<SomaConta> somas = leSomas(contabil, tx, filtro);
    return montaBalancete(plano, somas, filtro, mascara);
}

Balancete montaBalancete(const std::vector<ContaPlano>& plano, const std::vector<SomaConta>& somas,
                         const FiltroBalancete& filtro, const QString& mascara) {
    // Checked again here because callers can reach this overload directly with sums they read
    // themselves.
    if (QString erro = validaFiltroBalancete(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    Balancete b;
    b.filtro = filtroDoRelatorio(filtro);
    b.grau = grauDoRelatorio(filtro, mascara);

    // The whole chart, rolled up: each account's sums go to itself and to every ancestor.
    std::vector<LinhaBalancete> todas;
    todas.reserve(plano.size());
    // Both indexes point into todas: porContas finds ancestors by structured code, and porCodigo
    // maps a sum's account number to its row. For a duplicate key, insert keeps the later row.
    QHash<QString, std::size_t> porContas;
    QHash<int, std::size_t> porCodigo;
    for (const ContaPlano& c : plano) {
        porContas.insert(c.contas, todas.size());
        porCodigo.insert(c.codigo, todas.size());
        LinhaBalancete l;
        l.codigo = c.codigo;
        l.contas = c.contas;
        l.nome = c.nome;
        l.tipo = c.tipo;
        todas.push_back(std::move(l));
    }
    for (const SomaConta& s : somas) {
        auto it = porCodigo.constFind(s.codigo);
        // Sums for an account missing from the chart are dropped.
        if (it == porCodigo.cend()) continue;
        const QString contas = todas[*it].contas;
        // somaEquilibrio receives the account's own balance, anterior + debito − credito, from its
        // own lines only.
        somaEquilibrio(b, contas, s.anterior + s.debito - s.credito);
        // Every prefix of the code present in the chart gets the sums, including the full code
        // itself. For 1102, the rows 1, 11, 110 and 1102 each add them, and any prefix missing
        // from the chart is skipped.
        for (qsizetype len = 1; len <= contas.size(); ++len) {
            auto anc = porContas.constFind(contas.left(len));
            if (anc == porContas.cend()) continue;
            LinhaBalancete& a = todas[*anc];
            a.anterior += s.anterior;
            a.debito += s.debito;
            a.credito += s.credito;
        }
    }

    // The simulated closing reads the revenue and expense groups whatever the range.
    money::Money anteriorReceitas, anteriorDespesas;
    // These are read from the rolled-up rows before the range filter, so the closing sees groups 3
    // and 4 even when the range leaves them out.
    if (auto r = porContas.constFind(QStringLiteral("3")); r != porContas.cend()) anteriorReceitas = todas[*r].anterior;
    if (auto d = porContas.constFind(QStringLiteral("4")); d != porContas.cend()) anteriorDespesas = todas[*d].anterior;

    int impressas = 0;
    for (LinhaBalancete& l : todas) {
        // QString comparison is lexicographic, so a range ending at "2" leaves out "21".
        if (b.filtro.contaDe && l.contas < *b.filtro.contaDe) continue;
        if (b.filtro.contaAte && l.contas > *b.filtro.contaAte) continue;
        if (!contaNoRelatorio(b.filtro, l.contas)) continue;
        const int L = static_cast<int>(l.contas.size());
        // Group totals take the period movement of every row inside the range, visible or not.
        b.grupos.soma(l.contas, l.resultado());
        // Only one-character rows feed Total Geral; they already hold their subtrees, so adding
        // deeper rows would count lines twice.
        if (L == 1) {
            b.totalAnterior += l.anterior;
            b.totalDebito += l.debito;
            b.totalCredito += l.credito;
        }
        l.visivel = linhaBalanceteVisivel(L, b.grau, l.semMovimento(), b.filtro.simularFechamento,
                                          b.filtro.mostrarSemMovimento, l.contas.isEmpty() ? QChar() : l.contas[0]) ||
                    sempreImpressaNoRelatorio(b.filtro, L);
        // The counter advances only for visible rows past level 1, so every second such row is
        // striped, and level-1 rows never shift the pattern.
        if (l.visivel && L > 1) l.listrada = b.filtro.zebrar && (impressas++ % 2 == 1);
        b.linhas.push_back(std::move(l));
    }
    // Built from the group totals and from the opening of groups 3 and 4 taken before filtering.
    b.fechamento = linhaFechamento(b.grupos, anteriorReceitas, anteriorDespesas);
    return b;
}

}  // namespace reports
