/*
 * Lays out the monthly "Balancete de Verificação" on a portrait page. Each detail row draws its
 * bold flag and background from its record. The summary band is the simulated closing line, with
 * "Total Geral" as a child followed by either the group summary or the signature block. The
 * records and CSV columns come from the shared balancete helpers, and ajustaLayoutDemonstracao
 * runs on the finished bands before the page frame is applied.
 */
#include "reports/relatorio_balancete.h"

#include <memory>

#include "report_engine/list_sources.h"
#include "report_engine/print_context.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_demonstracao.h"

namespace reports {

using namespace report_engine;

namespace leiaute_balancete {

// Columns (millimetres) of the A4 portrait page, 190 mm wide.
constexpr double xNO = 0, wNO = 9;
constexpr double xCod = 9.5, wCod = 17.5;
constexpr double xNome = 27.5, wNome = 57;
// The five 21 mm value columns sit side by side, from 85 to 190 mm, which is the page width.
constexpr double xAnt = 85, xDeb = 106, xCred = 127, xRes = 148, xSaldo = 169, wValor = 21;
constexpr double kFonte = 7;

// Each value field is right-aligned and named after the field it reads.
Element valor(double x, const QString& campo, ValueFormat f) {
    return Element::fieldOf(QRectF(x, 0.3, wValor, 3.8), campo, f).size(kFonte).right().named(campo);
}

Band cabecalhoColunas() {
    Band b(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    b.add(titulo(xNO, wNO, QStringLiteral("N.O.")));
    b.add(titulo(xCod, wCod, QStringLiteral("Cod. Cont.")));
    b.add(titulo(xNome, wNome, QStringLiteral("Descrição")));
    b.add(titulo(xAnt, wValor, QStringLiteral("Anterior"), true));
    b.add(titulo(xDeb, wValor, QStringLiteral("Debitos"), true));
    b.add(titulo(xCred, wValor, QStringLiteral("Creditos"), true));
    b.add(titulo(xRes, wValor, QStringLiteral("Resultado"), true));
    b.add(titulo(xSaldo, wValor, QStringLiteral("Saldo"), true));
    return b;
}

Band detalhe() {
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(xNO, 0.3, wNO, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xCod, 0.3, wCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).size(kFonte));
    d.add(Element::fieldOf(QRectF(xNome, 0.3, wNome, 3.8), QStringLiteral("NOME"), ValueFormat::Text).size(kFonte));
    // Anterior, Resultado and Saldo are signed (MoneyDC). Debits and credits are plain amounts.
    d.add(valor(xAnt, QStringLiteral("ANTERIOR"), ValueFormat::MoneyDC));
    d.add(valor(xDeb, QStringLiteral("DEBITO"), ValueFormat::Money));
    d.add(valor(xCred, QStringLiteral("CREDITO"), ValueFormat::Money));
    d.add(valor(xRes, QStringLiteral("RESULTADO"), ValueFormat::MoneyDC));
    d.add(valor(xSaldo, QStringLiteral("SALDO"), ValueFormat::MoneyDC));
    // Each row's bold flag and background come from its record's NEGRITO and FUNDO fields.
    d.beforePrint = [](BandPrint& p) {
        p.background = p.value(QStringLiteral("FUNDO")).value<QColor>();
        const bool negrito = p.value(QStringLiteral("NEGRITO")).toBool();
        for (Element& e : p.elements) e.font.bold = negrito;
    };
    return d;
}

// The simulated closing line: the result account with the period's result.
Band linhaFechamento(const ParametrosLivros& par) {
    Band b(BandKind::Summary, 5, QStringLiteral("Fechamento"));
    // The account number, code and name of the result account are fixed labels from the
    // parameters, not record fields.
    b.add(Element::label(QRectF(xNO, 0.5, wNO, 4), par.codigoResultado).size(kFonte));
    b.add(Element::label(QRectF(xCod, 0.5, wCod, 4), par.contabilResultado).size(kFonte));
    b.add(Element::label(QRectF(xNome, 0.5, wNome, 4), par.nomeResultado).size(kFonte));
    b.add(valor(xAnt, QStringLiteral("FECH_ANTERIOR"), ValueFormat::MoneyDC));
    b.add(valor(xDeb, QStringLiteral("FECH_DEBITO"), ValueFormat::Money));
    b.add(valor(xCred, QStringLiteral("FECH_CREDITO"), ValueFormat::Money));
    b.add(valor(xRes, QStringLiteral("FECH_RESULTADO"), ValueFormat::MoneyDC));
    b.add(valor(xSaldo, QStringLiteral("FECH_SALDO"), ValueFormat::MoneyDC));
    for (Element& e : b.elements) e.rect.moveTop(0.6);
    b.beforePrint = [](BandPrint& p) {
        // When the record's FECH_MOSTRAR is false, the closing line is given zero height.
        if (!p.value(QStringLiteral("FECH_MOSTRAR")).toBool()) p.height = 0;
    };
    return b;
}

Band totalGeral(double largura) {
    Band b(BandKind::Child, 7, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 0.5, largura, 0.3));
    b.add(Element::label(QRectF(xNome, 1.5, 40, 4), QStringLiteral("Total Geral")).bold().size(8));
    b.add(valor(xAnt, QStringLiteral("TOTAL_ANTERIOR"), ValueFormat::Money).bold());
    b.add(valor(xDeb, QStringLiteral("TOTAL_DEBITO"), ValueFormat::Money).bold());
    b.add(valor(xCred, QStringLiteral("TOTAL_CREDITO"), ValueFormat::Money).bold());
    b.add(valor(xRes, QStringLiteral("TOTAL_RESULTADO"), ValueFormat::Money).bold());
    b.add(valor(xSaldo, QStringLiteral("TOTAL_FINAL"), ValueFormat::MoneyDC).bold());
    // Only the fields are moved down to sit under the rule; the "Total Geral" label already sits
    // at 1.5.
    for (Element& e : b.elements)
        if (e.kind == Element::Kind::Field) e.rect.moveTop(1.6);
    return b;
}

}  // namespace leiaute_balancete

Report relatorioBalancete(const Balancete& b, const ParametrosLivros& par, const PageFrameInfo& quadro,
                          const QString& rotuloCentros) {
    using namespace leiaute_balancete;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Balancete de Verificação");
    layout.name = QStringLiteral("ListaBalanceteProced");
    layout.startPage = b.filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas();
    GroupLevel grupo;
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = b.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = detalhe();
    Band resumo = linhaFechamento(par);
    resumo.addChild(totalGeral(largura));
    // The group summary appears only when neither signatures nor simulated closing is asked for;
    // otherwise the signature block is added.
    if (!b.filtro.assinaturas && !b.filtro.simularFechamento)
        resumo.addChild(faixaResumoGrupos());
    else
        resumo.addChild(faixaAssinaturas(largura, par));
    layout.summary = resumo;
    // true includes the RESULTADO columns in the CSV, which the yearly report, passing false,
    // leaves out.
    layout.csvColumns = colunasCsvDoBalancete(true);
    // Runs after the detail and summary bands are set and before applyPageFrame wraps the layout.
    ajustaLayoutDemonstracao(layout, b);
    applyPageFrame(layout, quadro, {faixaPeriodo(largura, b.filtro.de, b.filtro.ate, rotuloCentros)});

    // The frame's stripe colour is passed on every time, whatever the filter says.
    auto lista = std::make_shared<const std::vector<Record>>(registrosDoBalancete(b, par.mascara(), stripeColour(quadro)));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace reports
