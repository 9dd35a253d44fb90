/*
 * Builds the posting list report: each date as a group, optionally each cost centre within it, and
 * one detail per posting with its running total. It also sets CSV columns, but has no totals band
 * or start page. Column positions are shared constants, and campo names each field element after
 * its field so the detail's beforePrint hook can find ACUMULADO and colour it. A band naming the
 * chosen cost centres goes to the page frame and is visible only when the selection is not all
 * centres.
 */
#include "reports/relatorio_lista_lancamentos.h"

#include "data/money/money.h"
#include "report_engine/print_context.h"
#include "reports/faixas_livros.h"

namespace reports {

using namespace report_engine;

namespace leiaute_lista_lancamentos {

// Columns sit one unit apart, for example NOME from 14 to 60 and the code column at 61.
// CONTAS_MASC occupies 61 to 80 and CODIGOCONTABIL 81 to 91.
constexpr double xNum = 0, wNum = 13;
constexpr double xNome = 14, wNome = 46;
constexpr double xCod = 61, wCod = 19;
constexpr double xRed = 81, wRed = 10;
constexpr double xTipo = 92, wTipo = 5;
constexpr double xValor = 98, wValor = 20;
constexpr double xHist = 120, wHist = 49;
constexpr double xAcum = 170, wAcum = 20;
constexpr double kFonte = 7;

Band cabecalhoColunas() {
    Band b(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    b.add(titulo(xNum, wNum, QStringLiteral("N.O.")));
    b.add(titulo(xNome, wNome, QStringLiteral("Descrição")));
    // One heading covers both code fields: it starts at 61 with width 19 + 10 = 29.
    b.add(titulo(xCod, wCod + wRed, QStringLiteral("Cod. Contábil")));
    b.add(titulo(xTipo, wTipo, QStringLiteral("Tp")));
    b.add(titulo(xValor, wValor, QStringLiteral("Valor"), true));
    b.add(titulo(xHist, wHist, QStringLiteral("Histórico")));
    b.add(titulo(xAcum, wAcum, QStringLiteral("Acumulado"), true));
    return b;
}

// Naming the element after its field is what lets p.element look it up by field name in
// beforePrint.
Element campo(double x, double w, const QString& nome, ValueFormat formato) {
    return Element::fieldOf(QRectF(x, 0.3, w, 3.8), nome, formato).size(kFonte).named(nome);
}

Band detalhe() {
    Band d(BandKind::Detail, 4.2, QStringLiteral("Detalhe"));
    d.autoStretch = true;
    d.add(campo(xNum, wNum, QStringLiteral("NUMERO"), ValueFormat::Integer).bold());
    d.add(campo(xNome, wNome, QStringLiteral("NOME"), ValueFormat::Text).wrap());
    d.add(campo(xCod, wCod, QStringLiteral("CONTAS_MASC"), ValueFormat::Text));
    d.add(campo(xRed, wRed, QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer));
    d.add(campo(xTipo, wTipo, QStringLiteral("TIPO"), ValueFormat::Text));
    d.add(campo(xValor, wValor, QStringLiteral("VALOR"), ValueFormat::Money).right());
    d.add(campo(xHist, wHist, QStringLiteral("HISTORICO"), ValueFormat::Text).wrap());
    d.add(campo(xAcum, wAcum, QStringLiteral("ACUMULADO"), ValueFormat::Money).right());
    // Runs for each detail row before it prints. ACUMULADO is red when its cents are negative and
    // black otherwise, so -0,01 (cents -1) prints red and 0 prints black; both colours are set
    // explicitly each time.
    d.beforePrint = [](BandPrint& p) {
        const bool negativo = p.value(QStringLiteral("ACUMULADO")).value<money::Money>().cents() < 0;
        if (Element* e = p.element(QStringLiteral("ACUMULADO")))
            e->colour = negativo ? QColor(Qt::red) : QColor(Qt::black);
    };
    return d;
}

GroupLevel grupoData(double largura) {
    Band cab(BandKind::GroupHeader, 5.5, QStringLiteral("Data"));
    cab.add(Element::label(QRectF(0, 1, 10, 4), QStringLiteral("Data")).bold().size(8));
    cab.add(Element::fieldOf(QRectF(10, 1, 30, 4), QStringLiteral("DATA"), ValueFormat::Date).bold().size(8));
    cab.add(Element::hline(0, 5.3, largura, 0.15));
    GroupLevel g;
    g.header = cab;
    g.repeatHeaderOnNewPage = true;
    return g;
}

GroupLevel grupoCentro() {
    Band cab(BandKind::GroupHeader, 4.5, QStringLiteral("CentroCustos"));
    cab.add(Element::label(QRectF(4, 0.5, 26, 3.8), QStringLiteral("Centro de Custos")).bold().size(kFonte));
    cab.add(Element::fieldOf(QRectF(31, 0.5, 120, 3.8), QStringLiteral("CENTRO"), ValueFormat::Text).size(kFonte));
    GroupLevel g;
    g.header = cab;
    return g;
}

// The band is hidden rather than left out when every centre is chosen, so the frame always
// receives it. autoStretch with wrap lets a long list of centres take more lines.
Band faixaCentros(double largura, const QString& centros, bool visivel) {
    Band b(BandKind::Child, 5, QStringLiteral("CentrosEscolhidos"));
    b.add(Element::label(QRectF(0, 0.5, 28, 4), QStringLiteral("Centro de Custo:")).bold().size(8));
    b.add(Element::label(QRectF(29, 0.5, largura - 29, 4), centros).size(8).wrap().named(QStringLiteral("CENTROS")));
    b.autoStretch = true;
    b.visible = visivel;
    return b;
}

// The CSV order differs from the printed one: TIPO and VALOR follow NOME, and ACUMULADO comes
// before HISTORICO. It also adds DATA and CCUSTO, which no detail field shows.
std::vector<CsvColumn> colunasCsv() {
    using K = CsvColumn::Kind;
    return {{QStringLiteral("DATA"), QStringLiteral("DATA"), K::Date, {}},
            {QStringLiteral("NUMERO"), QStringLiteral("LANCAMENTO"), K::Integer, {}},
            {QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), K::Integer, {}},
            {QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
            {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
            {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
            {QStringLiteral("TIPO"), QStringLiteral("TIPO"), K::Text, {}},
            {QStringLiteral("VALOR"), QStringLiteral("VALOR"), K::Money, {}},
            {QStringLiteral("ACUMULADO"), QStringLiteral("ACUMULADO"), K::Money, {}},
            {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), K::Text, {}}};
}

}  // namespace leiaute_lista_lancamentos

Report relatorioListaLancamentos(std::function<std::unique_ptr<ReportSource>()> abreFonte,
                                 const FiltroListaLancamentos& filtro, const PageFrameInfo& quadro,
                                 const QString& rotuloCentros) {
    using namespace leiaute_lista_lancamentos;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Listagem de Lançamentos");
    layout.name = QStringLiteral("ListaLancamentos");
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas();
    layout.groups.push_back(grupoData(largura));
    // The cost-centre level exists only when agrupar is set, and it follows the date level.
    if (filtro.agrupar) layout.groups.push_back(grupoCentro());
    layout.detail = detalhe();
    layout.csvColumns = colunasCsv();
    // The centres band is visible for any selection other than Kind::All.
    const bool centrosEscolhidos = filtro.centros.kind() != costs::CostCentreSelection::Kind::All;
    applyPageFrame(layout, quadro, {faixaCentros(largura, rotuloCentros, centrosEscolhidos)});
    // The caller's opener is moved in as it is, and the rows come from whatever source it returns.
    rel.openSource = std::move(abreFonte);
    return rel;
}

}  // namespace reports
