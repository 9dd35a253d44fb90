/*
 * Builds the "Listagem de Historicos" report: a layout with a code column and a name column, and a
 * source that runs one SELECT over HISTORICO in the chosen order. listagemHistoricos pairs that
 * layout with a lambda that, each time the report opens its source, wraps a Firebird row source in
 * a grouping source with an empty spec. The SQL text is built once and captured by value, while
 * the attachment is captured by reference, so it must outlive the report.
 */
#include "ledger/listagem_historicos.h"

#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"

namespace ledger {

using namespace report_engine;

namespace {

// The header labels and detail fields share this geometry, so they line up: code from 0 to 18 and
// name from 22, which leaves a gap of 4.
constexpr double kLarguraCodigo = 18;
constexpr double kInicioNome = 22;
constexpr double kLarguraNome = 168;

ReportLayout layoutListagem(const PageFrameInfo& quadro) {
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Historicos");
    layout.name = QStringLiteral("ListaHistorico");

    Band colunas(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    colunas.add(Element::label(QRectF(0, 1, kLarguraCodigo, 4), QStringLiteral("Codigo")).bold().right());
    colunas.add(Element::label(QRectF(kInicioNome, 1, kLarguraNome, 4), QStringLiteral("Nome")).bold());
    layout.columnHeader = colunas;

    Band& detalhe = layout.detail;
    detalhe.height = 4.5;
    detalhe.add(Element::fieldOf(QRectF(0, 0.25, kLarguraCodigo, 4), QStringLiteral("HISTORICO")).right());
    detalhe.add(Element::fieldOf(QRectF(kInicioNome, 0.25, kLarguraNome, 4), QStringLiteral("NOME"), ValueFormat::Text));

    applyPageFrame(layout, quadro);
    return layout;
}

}  // namespace

QString sqlListagemHistoricos(OrdemHistoricos ordem) {
    // The alphabetical order breaks ties on HISTORICO, so names that share their first 250
    // characters still come out in a fixed order.
    const QString ordenacao = ordem == OrdemHistoricos::Alfabetica
                                  ? QStringLiteral("ORDER BY CAST(SUBSTRING(NOME FROM 1 FOR 250) AS VARCHAR(250)) ASC, HISTORICO")
                                  : QStringLiteral("ORDER BY HISTORICO ASC");
    return QStringLiteral("SELECT HISTORICO, NOME FROM HISTORICO ") + ordenacao;
}

Report listagemHistoricos(fb::Attachment& contabil, OrdemHistoricos ordem, const PageFrameInfo& quadro) {
    Report listagem;
    listagem.layout = layoutListagem(quadro);
    listagem.openSource = [&contabil, sql = sqlListagemHistoricos(ordem)] {
        // No groups and no totals: the rows become detail records.
        return std::make_unique<GroupingSource>(std::make_unique<FbRowSource>(contabil, sql), GroupingSpec{});
    };
    return listagem;
}

}  // namespace ledger
