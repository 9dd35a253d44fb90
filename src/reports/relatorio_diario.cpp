/*
 * Builds the journal book report. Its groups are each day and, when agrupar is set, each cost
 * centre inside the day, with posting lines as details, per-group and grand totals, and CSV
 * columns. The leiaute_diario helpers build each band from shared column positions.
 * relatorioDiario assembles the bands, applies the page frame last and hands the caller's source
 * opener over as the report's source.
 */
#include "reports/relatorio_diario.h"

#include "reports/faixas_livros.h"

namespace reports {

using namespace report_engine;

namespace leiaute_diario {

// Each column starts one unit past the previous one's end: 0+13=13 then 14, 14+10=24 then 25,
// 25+18=43 then 44, 44+44=88 then 89, and 89+58=147 then 148. The credit column at 170 leaves two
// after the debit column's end at 168, and everything ends at 190.
constexpr double xNum = 0, wNum = 13;
constexpr double xConta = 14, wConta = 10;
constexpr double xCod = 25, wCod = 18;
constexpr double xNome = 44, wNome = 44;
constexpr double xHist = 89, wHist = 58;
constexpr double xDeb = 148, xCred = 170, wValor = 20;
constexpr double kFonte = 7;

Band cabecalhoColunas(bool numerar) {
    Band b(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    // The number heading appears only with numerar, matching the NUMERO field in detalhe; the
    // other columns keep their positions either way.
    if (numerar) b.add(titulo(xNum, wNum, QStringLiteral("Número")));
    b.add(titulo(xConta, wConta, QStringLiteral("Conta")));
    b.add(titulo(xCod, wCod, QStringLiteral("Cod. Cont.")));
    b.add(titulo(xNome, wNome, QStringLiteral("Descrição")));
    b.add(titulo(xHist, wHist, QStringLiteral("Historico")));
    b.add(titulo(xDeb, wValor, QStringLiteral("Debito"), true));
    b.add(titulo(xCred, wValor, QStringLiteral("Credito"), true));
    return b;
}

Band rodapeTotais(const QString& nome, const QString& rotulo, bool geral) {
    // The grand total is a taller Summary band with a heavier rule and a larger label; the day and
    // centre totals are 5.5-high group footers.
    Band b(geral ? BandKind::Summary : BandKind::GroupFooter, geral ? 8 : 5.5, nome);
    // The rule spans both value columns: xCred + wValor - xDeb = 170 + 20 - 148 = 42.
    b.add(Element::hline(xDeb, 0.4, xCred + wValor - xDeb, geral ? 0.3 : 0.2));
    // The label runs from the description column to 2 short of the debit column, 148 - 44 - 2 =
    // 102 wide, and is right-aligned against the totals.
    b.add(Element::label(QRectF(xNome, 1, xDeb - xNome - 2, 4), rotulo).bold().size(geral ? 8 : kFonte).right());
    // Every footer and the summary read the same field names, TOTAL_DEBITO and TOTAL_CREDITO.
    b.add(Element::fieldOf(QRectF(xDeb, 1, wValor, 4), QStringLiteral("TOTAL_DEBITO"), ValueFormat::Money).bold().size(kFonte).right());
    b.add(Element::fieldOf(QRectF(xCred, 1, wValor, 4), QStringLiteral("TOTAL_CREDITO"), ValueFormat::Money).bold().size(kFonte).right());
    return b;
}

Band detalhe(bool numerar) {
    Band d(BandKind::Detail, 4.2, QStringLiteral("Detalhe"));
    // autoStretch lets the band grow when the wrapped NOME or HISTORICO text needs more than one
    // line.
    d.autoStretch = true;
    if (numerar)
        d.add(Element::fieldOf(QRectF(xNum, 0.3, wNum, 3.8), QStringLiteral("NUMERO"), ValueFormat::Integer).size(kFonte).bold());
    d.add(Element::fieldOf(QRectF(xConta, 0.3, wConta, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xCod, 0.3, wCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).size(kFonte));
    d.add(Element::fieldOf(QRectF(xNome, 0.3, wNome, 3.8), QStringLiteral("NOME"), ValueFormat::Text).size(kFonte).wrap());
    d.add(Element::fieldOf(QRectF(xHist, 0.3, wHist, 3.8), QStringLiteral("HISTORICO"), ValueFormat::Text).size(kFonte).wrap());
    d.add(Element::fieldOf(QRectF(xDeb, 0.3, wValor, 3.8), QStringLiteral("DEBITO"), ValueFormat::Money).size(kFonte).right());
    d.add(Element::fieldOf(QRectF(xCred, 0.3, wValor, 3.8), QStringLiteral("CREDITO"), ValueFormat::Money).size(kFonte).right());
    return d;
}

// Under the book's title: "Inicio:" and "Final:" with the period, and the cost centres.
Band faixaLivro(double largura, const FiltroDiario& f, const QString& centros) {
    Band b(BandKind::Child, 5.5, QStringLiteral("Periodo"));
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    b.add(Element::label(QRectF(0, 0.5, 12, 4), QStringLiteral("Inicio:")).bold().size(8));
    b.add(Element::label(QRectF(12, 0.5, 20, 4), f.de.toString(fmt)).size(8).named(QStringLiteral("DATAINICIAL")));
    b.add(Element::label(QRectF(34, 0.5, 11, 4), QStringLiteral("Final:")).bold().size(8));
    b.add(Element::label(QRectF(45, 0.5, 20, 4), f.ate.toString(fmt)).size(8).named(QStringLiteral("DATAFINAL")));
    b.add(Element::label(QRectF(67, 0.5, 27, 4), QStringLiteral("Centro de Custo:")).bold().size(8));
    b.add(Element::label(QRectF(95, 0.5, largura - 95, 4), centros).size(8).named(QStringLiteral("CENTROS")));
    return b;
}

// The CSV list is separate from the printed columns: it adds DATA and CCUSTO, which the detail
// band does not print, and pairs NUMERO with LANCAMENTO.
std::vector<CsvColumn> colunasCsv() {
    using K = CsvColumn::Kind;
    return {{QStringLiteral("DATA"), QStringLiteral("DATA"), K::Date, {}},
            {QStringLiteral("NUMERO"), QStringLiteral("LANCAMENTO"), K::Integer, {}},
            {QStringLiteral("CCUSTO"), QStringLiteral("CCUSTO"), K::Integer, {}},
            {QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
            {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
            {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
            {QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"), K::Text, {}},
            {QStringLiteral("DEBITO"), QStringLiteral("DEBITO"), K::Money, {}},
            {QStringLiteral("CREDITO"), QStringLiteral("CREDITO"), K::Money, {}}};
}

}  // namespace leiaute_diario

Report relatorioDiario(std::function<std::unique_ptr<ReportSource>()> abreFonte, const FiltroDiario& f,
                       const PageFrameInfo& quadro, const QString& rotuloCentros) {
    using namespace leiaute_diario;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Livro Diário n° ") + f.numeroLivro;
    layout.name = QStringLiteral("ListaDiario");
    layout.startPage = f.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas(f.numerar);

    // The day level is pushed first, ahead of the optional cost-centre level.
    GroupLevel dia;
    Band cabDia(BandKind::GroupHeader, 6, QStringLiteral("Dia"));
    cabDia.add(Element::fieldOf(QRectF(0, 1.2, 120, 4.2), QStringLiteral("DIA"), ValueFormat::Text).bold().size(8.5));
    cabDia.add(Element::hline(0, 5.6, largura, 0.15));
    dia.header = cabDia;
    // The day heading repeats at the top of a page when a day continues past a page break.
    dia.repeatHeaderOnNewPage = true;
    dia.footer = rodapeTotais(QStringLiteral("TotalData"), QStringLiteral("Total da Data"), false);
    layout.groups.push_back(dia);
    if (f.agrupar) {
        GroupLevel centro;
        Band cab(BandKind::GroupHeader, 5, QStringLiteral("Centro"));
        cab.add(Element::label(QRectF(4, 0.8, 28, 4), QStringLiteral("Centro de Custos:")).bold().size(kFonte));
        cab.add(Element::fieldOf(QRectF(32, 0.8, 120, 4), QStringLiteral("CENTRO"), ValueFormat::Text).size(kFonte));
        centro.header = cab;
        centro.footer = rodapeTotais(QStringLiteral("TotalCentro"), QStringLiteral("Total do Centro de Custos"), false);
        layout.groups.push_back(centro);
    }
    layout.detail = detalhe(f.numerar);
    layout.summary = rodapeTotais(QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"), true);
    layout.csvColumns = colunasCsv();
    // The frame is applied only after every band is set, with the period and cost-centre band as
    // its extra band.
    applyPageFrame(layout, quadro, {faixaLivro(largura, f, rotuloCentros)});
    rel.openSource = std::move(abreFonte);
    return rel;
}

}  // namespace reports
