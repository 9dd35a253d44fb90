/*
 * Builds the budget-accountability statements. The statement type picks a table entry (groups,
 * analytic flag), and a trial balance is built for that group range at every level. The accounting
 * budget of the year and of the next is read in one grouped query, and each account's budget is
 * added to itself and to its ancestors among the trial-balance rows. Visibility and striping come
 * last, from the grade. The proposal reuses the same trial balance and roll-up for groups 3 and 4
 * over a whole year, adding each account's own proposed amount.
 */
#include "reports/demonstrativo_orcamento.h"

#include <QHash>
#include <cmath>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/balancete.h"
#include "reports/valida_filtro_livros.h"

namespace reports {

using money::Money;

int grauOrcamento(GrauOrcamento item) {
    switch (item) {
    case GrauOrcamento::Grau3: return 3;
    case GrauOrcamento::Grau4: return 4;
    case GrauOrcamento::Grau5: return 5;
    case GrauOrcamento::Todos: return 0;
    }
    // Reached only by a value outside the four items, which then means no limit.
    return 0;
}

const std::vector<MembroOrcamento>& membrosOrcamento() {
    using D = DemonstrativoOrcamento;
    using G = GrauOrcamento;
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    // Built once, on the first call. The lookups below scan it in order, so the first entry with a
    // matching key wins.
    static const std::vector<MembroOrcamento> lista = {
        {D::ReceitaSintetico, s("receita-sintetico"), s("TFiltroDSR"), s("Demonstrativo Sintetico da Receita"),
         s("Demonstrativo Sintetico da Receita"), s("Demonstrativo Sintetico da Receita"), s("ListaDSR"), u'3', u'3',
         false, false, G::Grau4},
        {D::DespesaSintetico, s("despesa-sintetico"), s("TFiltroDSD"), s("Demonstrativo Sintetico da Despesa"),
         s("Demonstrativo Sintetico da Despesa"), s("Demonstrativo Sintetico da Despesa"), s("ListaDSD"), u'4', u'4',
         false, false, G::Grau4},
        {D::ReceitaAnalitico, s("receita-analitico"), s("TFiltroDSR1"), s("Demostrativo Analitico da Receita"),
         s("Demonstrativo Analitico da Receita"), s("Demonstrativo Analitico da Receita"), s("ListaDSR1"), u'3', u'3',
         true, false, G::Todos},
        {D::DespesaAnalitico, s("despesa-analitico"), s("TFiltroDSD1"), s("Demostrativo Analitico da Despesas"),
         s("Demostrativo Analitico da Despesas"), s("Demonstrativo Analitico da Despesa"), s("ListaDSD1"), u'4', u'4',
         true, false, G::Todos},
        {D::ReformulacaoReceita, s("reformulacao-receita"), s("TFiltroDSR2"), s("Reformulação da Receita Orçamentária"),
         s("Reformulação da Receita Orçamentária"), s("1ª Reformulação da Receita Orçamentária"), s("ListaDSR2"), u'3',
         u'3', false, true, G::Grau4},
        {D::ReformulacaoDespesa, s("reformulacao-despesa"), s("TFiltroDSD2"), s("Reformulação da Despesa Orçamentária"),
         s("Reformulação da Despesa Orçamentária"), s("1ª Reformulação da Despesa Orçamentária"), s("ListaDSD2"), u'4',
         u'4', false, true, G::Grau4},
        {D::ComparativoReceita, s("comparativo-receita"), s("TFiltroDSR3"), s("Comparativo de Receita Orçada com Arrecada"),
         s("Comparativo de Receita Orçada com Arrecada"), s("Comparativo de Receita Orçada com Arrecada"), s("ListaDSR3"),
         u'3', u'3', false, false, G::Grau5},
        {D::ComparativoDespesa, s("comparativo-despesa"), s("TFiltroDSD3"),
         s("Comparativo de Despesa Autoriazada com Realizada"), s("Comparativo de Despesa Autoriazada com Arrecada"),
         s("Comparativo de Despesa Fixada com Executada"), s("ListaDSD3"), u'4', u'4', false, false, G::Grau5},
        {D::ReformulacaoReceitaII, s("reformulacao-receita-ii"), s("TFiltroDSR4"),
         s("Reformulação da Receita Orçamentária II"), s("Reformulação da Receita Orçamentária II"),
         s("Reformulação da Receita Orçamentária"), s("ListaDSR4"), u'3', u'3', false, false, G::Grau5},
        {D::ReformulacaoDespesaII, s("reformulacao-despesa-ii"), s("TFiltroDSD4"),
         s("Reformulação da Despesas Orçamento II"), s("Reformulação da Despesa Orçamentária"),
         s("Reformulação da Despesa Orçamentária"), s("ListaDSD2"), u'4', u'4', false, true, G::Grau4},
        {D::BalancoOrcamentario, s("balanco-orcamentario"), s("TFiltroBalOrcamento"), s("Balanço Orçamentário"),
         s("Balanço Orçamentário"), s("Balanço Orçamentário"), s("ListaBalOrcamento"), u'3', u'4', false, false,
         G::Grau4},
    };
    return lista;
}

const MembroOrcamento& membroOrcamento(DemonstrativoOrcamento tipo) {
    for (const MembroOrcamento& m : membrosOrcamento())
        if (m.tipo == tipo) return m;
    // A type missing from the table falls back to the first entry.
    return membrosOrcamento().front();
}

std::optional<DemonstrativoOrcamento> membroPorComando(const QString& comando) {
    for (const MembroOrcamento& m : membrosOrcamento())
        if (m.comando == comando) return m.tipo;
    return std::nullopt;
}

std::optional<DemonstrativoOrcamento> membroPorClasse(const QString& classeFiltro) {
    for (const MembroOrcamento& m : membrosOrcamento())
        if (m.classeFiltro == classeFiltro) return m.tipo;
    return std::nullopt;
}

Money diferencaReceita(Money saldo, Money orcamento) {
    // Negative cents mean a credit balance, that is, collected revenue. A saldo of −150 with a
    // budget of 100 gives 150 − 100 = 50 collected beyond it; a saldo of 30 with a budget of 100
    // gives 70.
    return saldo.cents() < 0 ? -saldo - orcamento : orcamento - saldo;
}

Money diferencaDespesa(Money saldo, Money orcamento) { return orcamento - saldo; }

Money diferencaDaConta(const QString& contas, Money saldo, Money orcamento) {
    // Only the first character decides: any code not starting with '3', an empty one included,
    // takes the expense rule.
    return contas.startsWith(u'3') ? diferencaReceita(saldo, orcamento) : diferencaDespesa(saldo, orcamento);
}

QString percentualDoSaldo(Money saldo, Money base) {
    if (base.isZero()) return QStringLiteral("0,00%");
    // Computed in doubles from cents, so the units cancel. A saldo of 250,00 over a base of
    // 1000,00 is 25000 × 100 / 100000 = 25, then shown through Money's two-decimal format.
    const double pct = static_cast<double>(saldo.cents()) * 100.0 / static_cast<double>(base.cents());
    return Money::fromDouble(pct).format() + u'%';
}

bool linhaOrcamentoVisivel(const LinhaOrcamento& l, int grau) {
    if (l.semValores()) return false;
    // Code length stands for the level. For example, grade 4 keeps "3", "31" and "311" and hides
    // "3112".
    return grau == 0 || l.contas.size() < grau;
}

QString validaFiltroOrcamento(const FiltroOrcamento& f) { return validaPeriodoECentros(f.de, f.ate, f.centros); }

namespace {

// The budget figures of one account's own rows.
struct OrcamentoDaConta {
    Money orcamento, orcamento1, suplemento, suplemento1, anulacao;
};

// The accounting budget of the year and the next, one grouped pass.
QHash<int, OrcamentoDaConta> leOrcamentoContabil(fb::Attachment& att, fb::Transaction& tx, int ano) {
    // Rows come grouped by account and year, so each account yields at most one row per year. Each
    // row's value passes through ARRED2 before the sum.
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT CODIGO, ANO, SUM(ARRED2(VALOR)), SUM(ARRED2(COALESCE(SUPLEMENTO, 0))),"
                                    " SUM(ARRED2(COALESCE(ANULACAO, 0))) FROM ORCAMENTO"
                                    " WHERE ANO IN (:ANO, :ANO1) GROUP BY CODIGO, ANO"));
    st.bind("ANO", ano).bind("ANO1", ano + 1);
    auto rs = st.executeQuery();
    QHash<int, OrcamentoDaConta> porConta;
    while (rs.next()) {
        // operator[] creates an empty entry the first time an account appears. A null CODIGO is
        // filed under 0.
        OrcamentoDaConta& o = porConta[rs.getInt(0).value_or(0)];
        const Money valor = rs.getMoney(2).value_or(Money()), suplemento = rs.getMoney(3).value_or(Money());
        // Any row not of the budget year belongs to the next one, since the query admits only
        // those two years. Annulments are kept only for the budget year.
        if (rs.getInt(1).value_or(0) == ano) {
            o.orcamento += valor;
            o.suplemento += suplemento;
            o.anulacao += rs.getMoney(4).value_or(Money());
        } else {
            o.orcamento1 += valor;
            o.suplemento1 += suplemento;
        }
    }
    return porConta;
}

bool contaNoGrupoOrcamento(const QString& contas, QChar de, QChar ate) {
    // Compares only the first character, so with '3'..'4' every code starting with 3 or 4 is
    // taken. An empty code is never in.
    return !contas.isEmpty() && contas[0] >= de && contas[0] <= ate;
}

// The trial balance's rows of the groups with the budget rolled up the chart: each account's
// figures go to itself and to every ancestor, as the balances do.
DemonstrativoOrcamentario linhasComOrcamento(const Balancete& b, const QHash<int, OrcamentoDaConta>& orcamento, QChar de, QChar ate) {
    DemonstrativoOrcamentario d;
    QHash<QString, std::size_t> porContas;
    for (const LinhaBalancete& lb : b.linhas) {
        // Rows are copied in trial-balance order and indexed by their code text, so the roll-up
        // can find each ancestor by prefix.
        if (!contaNoGrupoOrcamento(lb.contas, de, ate)) continue;
        LinhaOrcamento l;
        l.codigo = lb.codigo;
        l.contas = lb.contas;
        l.nome = lb.nome;
        l.tipo = lb.tipo;
        l.anterior = lb.anterior;
        l.debito = lb.debito;
        l.credito = lb.credito;
        porContas.insert(l.contas, d.linhas.size());
        d.linhas.push_back(std::move(l));
    }
    // Iterates over a copy of the rows, so the sums added to d.linhas below never touch the row
    // being read.
    for (const LinhaOrcamento& propria : std::vector<LinhaOrcamento>(d.linhas)) {
        auto it = orcamento.constFind(propria.codigo);
        // A budget entry whose code has no row in the groups is never counted.
        if (it == orcamento.cend()) continue;
        // Every prefix that is itself a row receives the figures, the account included. "3112"
        // adds to "3", "31", "311" and "3112" when they are present; missing intermediate levels
        // are skipped.
        for (qsizetype len = 1; len <= propria.contas.size(); ++len) {
            auto anc = porContas.constFind(propria.contas.left(len));
            if (anc == porContas.cend()) continue;
            LinhaOrcamento& a = d.linhas[*anc];
            a.orcamento += it->orcamento;
            a.orcamento1 += it->orcamento1;
            a.suplemento += it->suplemento;
            a.suplemento1 += it->suplemento1;
            a.anulacao += it->anulacao;
        }
    }
    // Taken after the roll-up, though saldo uses only the trial-balance figures. An empty
    // statement keeps the default Money as its base.
    if (!d.linhas.empty()) d.saldoPrimeiraLinha = d.linhas.front().saldo();
    return d;
}

void marcaVisiveisOrcamento(DemonstrativoOrcamentario& d, bool zebrar) {
    int impressas = 0;
    for (LinhaOrcamento& l : d.linhas) {
        l.visivel = linhaOrcamentoVisivel(l, d.grau);
        // Only visible rows longer than one character advance the count. With zebrar, every second
        // such row is striped, and single-character group rows never are.
        if (l.visivel && l.contas.size() > 1) l.listrada = zebrar && (impressas++ % 2 == 1);
    }
}

FiltroBalancete balanceteDoDemonstrativo(const QDate& de, const QDate& ate, const costs::CostCentreSelection& centros,
                                   QChar grupoDe, QChar grupoAte) {
    FiltroBalancete fb;
    fb.de = de;
    fb.ate = ate;
    fb.centros = centros;
    // Every level is fetched, and the grade is applied afterwards by the visibility pass.
    fb.grau = GrauBalancete::Todos;
    fb.contaDe = QString(grupoDe);
    // Sets an upper bound above the group's codes: for example, '4' gives "4999999999", so
    // everything from grupoDe through the last group is taken.
    fb.contaAte = QString(grupoAte) + QStringLiteral("999999999");
    return fb;
}

}  // namespace

DemonstrativoOrcamentario montaDemonstrativoOrcamento(fb::Attachment& contabil, const FiltroOrcamento& filtro,
                                                      const QString& mascara) {
    // The validation message becomes the exception text, so an unusable filter stops before any
    // database read.
    if (QString erro = validaFiltroOrcamento(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    const MembroOrcamento& m = membroOrcamento(filtro.tipo);
    const FiltroBalancete fb = balanceteDoDemonstrativo(filtro.de, filtro.ate, filtro.centros, m.grupoDe, m.grupoAte);
    const Balancete b = montaBalancete(contabil, fb, mascara);
    QHash<int, OrcamentoDaConta> orcamento;
    // Analytic statements read no budget: the empty hash leaves every budget figure at zero, and
    // the grade is forced to 0 below.
    if (!m.analitico) {
        // The transaction lives only for this read and ends with the block.
        fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
        orcamento = leOrcamentoContabil(contabil, tx, filtro.de.year());
    }
    DemonstrativoOrcamentario d = linhasComOrcamento(b, orcamento, m.grupoDe, m.grupoAte);
    d.filtro = filtro;
    d.ano = filtro.de.year();
    d.grau = m.analitico ? 0 : grauOrcamento(filtro.grau);
    marcaVisiveisOrcamento(d, filtro.zebrar);
    return d;
}

std::optional<int> anoDaProposta(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() != 4) return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int ano = t.toInt();
    // Four digits below 1900, such as "0999", are refused. Signs, inner spaces or digits of other
    // scripts fail the character check above.
    return ano >= 1900 ? std::optional<int>(ano) : std::nullopt;
}

DemonstrativoOrcamentario montaPropostaOrcamento(fb::Attachment& contabil, const FiltroPropostaOrcamento& filtro,
                                                  const QString& mascara) {
    // Uses the same lower bound as anoDaProposta plus an upper one, so the QDate values below are
    // valid.
    if (filtro.ano < 1900 || filtro.ano > 9999)
        throw std::invalid_argument("Informe o ano com quatro dígitos.");
    const QDate de(filtro.ano, 1, 1), ate(filtro.ano, 12, 31);
    // Takes every cost centre and the whole year, groups 3 and 4, whatever any statement's
    // settings.
    const Balancete b = montaBalancete(contabil, balanceteDoDemonstrativo(de, ate, costs::CostCentreSelection::all(), u'3', u'4'),
                                       mascara);
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    const QHash<int, OrcamentoDaConta> orcamento = leOrcamentoContabil(contabil, tx, filtro.ano);
    DemonstrativoOrcamentario d = linhasComOrcamento(b, orcamento, u'3', u'4');
    // The other fields of d.filtro keep their defaults.
    d.filtro.tipo = DemonstrativoOrcamento::BalancoOrcamentario;
    d.filtro.de = de;
    d.filtro.ate = ate;
    d.filtro.grau = filtro.grau;
    d.filtro.assinaturas = filtro.assinaturas;
    d.ano = filtro.ano;
    d.grau = grauOrcamento(filtro.grau);
    for (LinhaOrcamento& l : d.linhas) {
        // The proposed amount is the account's own budget of the year, not its subtree's.
        auto it = orcamento.constFind(l.codigo);
        l.proposto = it == orcamento.cend() ? Money() : it->orcamento;
        // Without Contas Zeradas, only the proposed amount decides, so a row with movement but no
        // budget of its own is hidden. No striping is set here.
        l.visivel = filtro.contasZeradas ? linhaOrcamentoVisivel(l, d.grau) : !l.proposto.isZero();
    }
    return d;
}

}  // namespace reports
