/*
 * Builds the "Livro Razão" report layout for the report engine. The layout has a column header and
 * one group level per account. That group's header prints the account line with an opening-balance
 * child row, and its footer prints the account's debit and credit totals. A detail band prints
 * each ledger line, and a summary prints the overall totals. The leiaute_razao helpers each return
 * one band or element placed with the shared x/w constants, so the columns line up in every band.
 * relatorioRazao puts them together, applies the page frame with a period strip and stores the
 * source factory in the Report.
 */
#include "reports/relatorio_razao.h"

#include "data/money/money.h"
#include "report_engine/print_context.h"
#include "reports/faixas_livros.h"

namespace reports {

using namespace report_engine;

namespace leiaute_razao {

// Column positions and widths shared by every band. The number column (12 to 26) stays reserved
// between order and date even when numbering is off, so no other column moves.
constexpr double xOrdem = 0, wOrdem = 11;
constexpr double xNumero = 12, wNumero = 14;
constexpr double xData = 27, wData = 17;
constexpr double xHist = 45, wHist = 82;
// Debit, credit and balance share the width wValor: 128+20 ends at 148, 149+20 at 169 and 170+20
// at 190, one unit apart.
constexpr double xDeb = 128, xCred = 149, xSaldo = 170, wValor = 20;
constexpr double kFonte = 7;

// A right-aligned money field named after its field, so a beforePrint hook can find the element by
// that name.
Element valorEm(double x, const QString& campo) {
    return Element::fieldOf(QRectF(x, 0.3, wValor, 3.8), campo, ValueFormat::Money).size(kFonte).right().named(campo);
}

// The printed text is saldoRazao applied to the row's SALDO money value, not the raw field. The
// element is named SALDO so corDoSaldo can recolour it.
Element saldoEm(double x, double y) {
    return Element::computed(QRectF(x, y, wValor, 3.8),
                             [](const PrintContext& c) {
                                 auto m = c.value(QStringLiteral("SALDO")).value<money::Money>();
                                 return QVariant(saldoRazao(m));
                             })
        .size(kFonte)
        .right()
        .named(QStringLiteral("SALDO"));
}

// Red for a negative balance unless the company keeps them black.
std::function<void(BandPrint&)> corDoSaldo(bool manterPreto, std::function<void(BandPrint&)> antes = {}) {
    // The optional hook runs first, so a hook that hides the band also stops the recolouring
    // below.
    return [manterPreto, antes](BandPrint& p) {
        if (antes) antes(p);
        if (!p.visible) return;
        // The sign comes from the SALDO cents, so a zero balance counts as not negative and prints
        // black.
        const bool negativo = p.value(QStringLiteral("SALDO")).value<money::Money>().cents() < 0;
        // If the band has no element named SALDO, the colour is left alone.
        if (Element* e = p.element(QStringLiteral("SALDO")))
            e->colour = negativo && !manterPreto ? QColor(Qt::red) : QColor(Qt::black);
    };
}

// With numerar off, only the "Número" title is left out; every other title keeps its fixed x.
Band cabecalhoColunas(bool numerar) {
    Band b(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    b.add(titulo(xOrdem, wOrdem, QStringLiteral("Ordem")));
    if (numerar) b.add(titulo(xNumero, wNumero, QStringLiteral("Número")));
    b.add(titulo(xData, wData, QStringLiteral("Data")));
    b.add(titulo(xHist, wHist, QStringLiteral("Historico")));
    b.add(titulo(xDeb, wValor, QStringLiteral("Debito"), true));
    b.add(titulo(xCred, wValor, QStringLiteral("Credito"), true));
    b.add(titulo(xSaldo, wValor, QStringLiteral("Saldo"), true));
    return b;
}

// The account header shows code, masked account and name. Its child shows the opening balance, and
// the footer shows the account's debit and credit totals.
GroupLevel grupoConta(bool manterPreto) {
    Band conta(BandKind::GroupHeader, 5.5, QStringLiteral("Conta"));
    conta.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Conta:")).bold().size(8));
    conta.add(Element::fieldOf(QRectF(12, 1, 14, 4), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).bold().size(8));
    conta.add(Element::fieldOf(QRectF(27, 1, 24, 4), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).bold().size(8));
    conta.add(Element::fieldOf(QRectF(52, 1, 138, 4), QStringLiteral("NOME"), ValueFormat::Text).bold().size(8));
    Band anterior(BandKind::Child, 4.5, QStringLiteral("SaldoAnterior"));
    // Makes the opening-balance row a CSV row of its own, separate from the detail lines.
    anterior.csvRow = true;
    anterior.add(Element::label(QRectF(xHist, 0.3, wHist, 3.8), kSaldoAnterior).size(kFonte).italic());
    anterior.add(saldoEm(xSaldo, 0.3));
    // The child is hidden when the header is printed again on a later page. Because corDoSaldo
    // returns early on an invisible band, a hidden row is never recoloured.
    anterior.beforePrint = corDoSaldo(manterPreto, [](BandPrint& p) {
        if (p.context().repeated()) p.hide();  // the repeated account line comes alone
    });
    conta.addChild(anterior);
    GroupLevel g;
    g.header = conta;
    // The account line is printed again at the top of each page the account runs onto.
    g.repeatHeaderOnNewPage = true;
    Band total(BandKind::GroupFooter, 6, QStringLiteral("TotalConta"));
    // The rule starts at the debit column and is 170-128 = 42 wide, so it covers debit and credit
    // but not the balance.
    total.add(Element::hline(xDeb, 0.4, xSaldo - xDeb, 0.2));
    total.add(Element::label(QRectF(xHist, 1, wHist, 4), QStringLiteral("Total da Conta")).bold().size(kFonte).right());
    total.add(Element::fieldOf(QRectF(xDeb, 1, wValor, 4), QStringLiteral("TOTAL_DEBITO"), ValueFormat::Money).bold().size(kFonte).right());
    total.add(Element::fieldOf(QRectF(xCred, 1, wValor, 4), QStringLiteral("TOTAL_CREDITO"), ValueFormat::Money).bold().size(kFonte).right());
    g.footer = total;
    return g;
}

// One line per posting. The balance column is coloured on every print by the same rule as the
// opening balance.
Band detalhe(bool numerar, bool manterPreto) {
    Band d(BandKind::Detail, 4.2, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(xOrdem, 0.3, wOrdem, 3.8), QStringLiteral("ORDEM"), ValueFormat::Integer).size(kFonte));
    if (numerar)
        d.add(Element::fieldOf(QRectF(xNumero, 0.3, wNumero, 3.8), QStringLiteral("NUMERO"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xData, 0.3, wData, 3.8), QStringLiteral("DATA"), ValueFormat::Date).size(kFonte));
    d.add(Element::fieldOf(QRectF(xHist, 0.3, wHist, 3.8), QStringLiteral("HISTORICO"), ValueFormat::Text).size(kFonte));
    d.add(valorEm(xDeb, QStringLiteral("DEBITO")));
    d.add(valorEm(xCred, QStringLiteral("CREDITO")));
    d.add(saldoEm(xSaldo, 0.3));
    d.beforePrint = corDoSaldo(manterPreto);
    return d;
}

// The summary has no balance column, only the debit and credit totals under a full-width rule.
Band totalGeral(double largura) {
    Band b(BandKind::Summary, 8, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 1, largura, 0.3));
    b.add(Element::label(QRectF(xHist, 2.5, wHist, 4), QStringLiteral("Total Geral")).bold().size(8).right());
    b.add(Element::fieldOf(QRectF(xDeb, 2.5, wValor, 4), QStringLiteral("TOTAL_DEBITO"), ValueFormat::Money).bold().size(kFonte).right());
    b.add(Element::fieldOf(QRectF(xCred, 2.5, wValor, 4), QStringLiteral("TOTAL_CREDITO"), ValueFormat::Money).bold().size(kFonte).right());
    return b;
}

// SALDO appears twice. The SALDO column reads it with kind MoneyAbs, and SALDO_DC reads the same
// field with kind Side and the extra value "D".
std::vector<CsvColumn> colunasCsv() {
    using K = CsvColumn::Kind;
    return {{QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
            {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
            {QStringLiteral("DATA"), QStringLiteral("DATA"), K::Date, {}},
            {QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), K::Integer, {}},
            {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), K::Text, {}},
            {QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), K::Integer, {}},
            {QStringLiteral("DEBITO"), QStringLiteral("DEBITO"), K::Money, {}},
            {QStringLiteral("CREDITO"), QStringLiteral("CREDITO"), K::Money, {}},
            {QStringLiteral("SALDO"), QStringLiteral("SALDO"), K::MoneyAbs, {}},
            {QStringLiteral("SALDO_DC"), QStringLiteral("SALDO"), K::Side, QStringLiteral("D")}};
}

}  // namespace leiaute_razao

// The bands are set before applyPageFrame, which receives the layout and one extra strip from
// faixaPeriodo built from the period and the cost-centre label.
Report relatorioRazao(std::function<std::unique_ptr<ReportSource>()> abreFonte, const FiltroRazao& filtro,
                      const ParametrosLivros& par, const PageFrameInfo& quadro, const QString& rotuloCentros) {
    using namespace leiaute_razao;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Livro Razão");
    layout.name = QStringLiteral("ListaRazao");
    // Page numbering starts at the page the user asked for.
    layout.startPage = filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas(filtro.numerar);
    layout.groups.push_back(grupoConta(par.naoMudaCorNegativo));
    layout.detail = detalhe(filtro.numerar, par.naoMudaCorNegativo);
    layout.summary = totalGeral(largura);
    layout.csvColumns = colunasCsv();
    applyPageFrame(layout, quadro, {faixaPeriodo(largura, filtro.de, filtro.ate, rotuloCentros)});
    // The report keeps the factory rather than an open source, and opens its rows through it.
    rel.openSource = std::move(abreFonte);
    return rel;
}

}  // namespace reports
