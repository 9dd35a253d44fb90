/*
 * Lays out the one-year "Balancete de Verificação" on a portrait page, without a Resultado column
 * or a closing line. The summary is always "Total Geral" followed by the group summary. The period
 * band spans 1 January to 31 December of filtro.ano. The records and CSV columns come from the
 * same helpers as the monthly trial balance, applied to the inner balancete.
 */
#include "reports/relatorio_balancete_anual.h"

#include <QDate>
#include <memory>
#include <tuple>

#include "report_engine/list_sources.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;

namespace leiaute_balancete_anual {

constexpr double xNO = 0, wNO = 9;
constexpr double xCod = 9.5, wCod = 19;
constexpr double xNome = 29, wNome = 73;
// The four 22 mm value columns run from 102 to 190 mm.
constexpr double xAnt = 102, xDeb = 124, xCred = 146, xSaldo = 168, wValor = 22;
constexpr double kFonte = 7;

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
    b.add(titulo(xSaldo, wValor, QStringLiteral("Saldo"), true));
    return b;
}

Band detalhe() {
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(xNO, 0.3, wNO, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xCod, 0.3, wCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).size(kFonte));
    d.add(Element::fieldOf(QRectF(xNome, 0.3, wNome, 3.8), QStringLiteral("NOME"), ValueFormat::Text).size(kFonte));
    d.add(valor(xAnt, QStringLiteral("ANTERIOR"), ValueFormat::MoneyDC));
    d.add(valor(xDeb, QStringLiteral("DEBITO"), ValueFormat::Money));
    d.add(valor(xCred, QStringLiteral("CREDITO"), ValueFormat::Money));
    d.add(valor(xSaldo, QStringLiteral("SALDO"), ValueFormat::MoneyDC));
    // The per-row styling is attached through aplicaEstiloDaLinha, not a band-local beforePrint.
    aplicaEstiloDaLinha(d);
    return d;
}

Band totalGeral(double largura) {
    // "Total Geral" is the summary band itself here, so the group summary hangs below it as a
    // child.
    Band b(BandKind::Summary, 7, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 0.5, largura, 0.3));
    b.add(Element::label(QRectF(xNome, 1.5, 40, 4), QStringLiteral("Total Geral")).bold().size(8));
    // Field names are Latin-1 C strings turned into QString, and each field is moved 1.6 mm down
    // under the rule.
    for (auto [x, campo, f] : {std::tuple{xAnt, "TOTAL_ANTERIOR", ValueFormat::MoneyDC},
                               std::tuple{xDeb, "TOTAL_DEBITO", ValueFormat::Money},
                               std::tuple{xCred, "TOTAL_CREDITO", ValueFormat::Money},
                               std::tuple{xSaldo, "TOTAL_FINAL", ValueFormat::MoneyDC}}) {
        Element e = valor(x, QString::fromLatin1(campo), f).bold();
        e.rect.moveTop(1.6);
        b.add(e);
    }
    return b;
}

}  // namespace leiaute_balancete_anual

Report relatorioBalanceteAnual(const BalanceteAnual& a, const ParametrosLivros& par, const PageFrameInfo& quadro,
                               const QString& rotuloCentros) {
    using namespace leiaute_balancete_anual;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Balancete de Verificação");
    layout.name = QStringLiteral("ListaBalancete1");
    layout.startPage = a.filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas();
    GroupLevel grupo;
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = a.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = detalhe();
    Band resumo = totalGeral(largura);
    // The group summary is always added; this report has no signature option.
    resumo.addChild(faixaResumoGrupos());
    layout.summary = resumo;
    // false leaves the RESULTADO columns out of the CSV.
    layout.csvColumns = colunasCsvDoBalancete(false);
    applyPageFrame(layout, quadro,
                   {faixaPeriodo(largura, QDate(a.filtro.ano, 1, 1), QDate(a.filtro.ano, 12, 31), rotuloCentros)});
    // The records come from the balancete held inside the yearly result, with the frame's stripe
    // colour.
    auto lista = std::make_shared<const std::vector<Record>>(registrosDoBalancete(a.balancete, par.mascara(), stripeColour(quadro)));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace reports
