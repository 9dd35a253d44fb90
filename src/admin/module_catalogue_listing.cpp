/*
 * Builds the module catalogue report. The layout has a column header band, one group level on the
 * module kind (RELATORIO), a detail band with the module name and its three menu numbers, and the
 * CSV columns. moduleCatalogueListing pairs that layout with a source factory that wraps the
 * caller's rows in a GroupingSource on RELATORIO. The database overload supplies an FbRowSource
 * over kModuleCatalogueSql, and renderModuleCatalogueListing exports that report to a path. Each
 * kind forms one group only because the rows already arrive sorted by RELATORIO.
 */
#include "admin/module_catalogue_listing.h"

#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"
#include "report_engine/report_export.h"

namespace admin {

using namespace report_engine;

namespace {

// Horizontal positions in layout units. Each number column is 22 wide, and the columns start 24
// apart (112, 136, 160), leaving a 2-unit gap, and 2 after the 110-wide name column; the last
// column ends at 182.
constexpr double kNameWidth = 110;
constexpr double kHorizontal = 112;
constexpr double kVertical = 136;
constexpr double kSubMenu = 160;
constexpr double kNumberWidth = 22;

ReportLayout listingLayout(const PageFrameInfo& frame) {
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Modulos do Sistema");
    layout.name = QStringLiteral("ListaModulos");

    Band columns(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    columns.add(Element::label(QRectF(0, 1, kNameWidth, 4), QStringLiteral("Nome da Rotina")).bold());
    columns.add(Element::label(QRectF(kHorizontal, 1, kNumberWidth, 4), QStringLiteral("Horiz.")).bold().right());
    columns.add(Element::label(QRectF(kVertical, 1, kNumberWidth, 4), QStringLiteral("Vert.")).bold().right());
    columns.add(Element::label(QRectF(kSubMenu, 1, kNumberWidth, 4), QStringLiteral("Sub-Menu")).bold().right());
    layout.columnHeader = columns;

    GroupLevel kind;
    Band header(BandKind::GroupHeader, 6, QStringLiteral("TipoModulo"));
    header.background = stripeColour(frame);
    header.add(Element::label(QRectF(0, 1, 30, 4), QStringLiteral("Tipo do Modulo:")).bold());
    header.add(Element::fieldOf(QRectF(31, 1, 40, 4), QStringLiteral("RELATORIO"), ValueFormat::Text).bold());
    kind.header = header;
    // A kind whose modules run onto the next page gets its "Tipo do Modulo" header again there.
    kind.repeatHeaderOnNewPage = true;
    layout.groups.push_back(kind);

    Band& detail = layout.detail;
    // Fields sit at y 0.25 with height 4, so a 4.5 row leaves 0.25 above and below each value.
    detail.height = 4.5;
    detail.add(Element::fieldOf(QRectF(0, 0.25, kNameWidth, 4), QStringLiteral("PROGRAMA"), ValueFormat::Text));
    // The menu numbers are right-aligned, matching their right-aligned column titles.
    detail.add(Element::fieldOf(QRectF(kHorizontal, 0.25, kNumberWidth, 4), QStringLiteral("MENUHORIZONTAL")).right());
    detail.add(Element::fieldOf(QRectF(kVertical, 0.25, kNumberWidth, 4), QStringLiteral("MENUVERTICAL")).right());
    detail.add(Element::fieldOf(QRectF(kSubMenu, 0.25, kNumberWidth, 4), QStringLiteral("SUBMENU")).right());

    // A spreadsheet gets the catalogue's own columns, the module's kind on every row.
    using K = CsvColumn::Kind;
    layout.csvColumns = {{QStringLiteral("PROGRAMA"), QStringLiteral("PROGRAMA"), K::Text, {}},
                         {QStringLiteral("RELATORIO"), QStringLiteral("RELATORIO"), K::Text, {}},
                         {QStringLiteral("MENUHORIZONTAL"), QStringLiteral("MENUHORIZONTAL"), K::Integer, {}},
                         {QStringLiteral("MENUVERTICAL"), QStringLiteral("MENUVERTICAL"), K::Integer, {}},
                         {QStringLiteral("SUBMENU"), QStringLiteral("SUBMENU"), K::Integer, {}}};
    // Applied after the bands and CSV columns are set, so the frame is applied to the complete
    // layout.
    applyPageFrame(layout, frame);
    return layout;
}

}  // namespace

Report moduleCatalogueListing(std::function<std::unique_ptr<RowSource>()> openRows, const PageFrameInfo& frame) {
    Report listing;
    listing.layout = listingLayout(frame);
    // The factory is moved into the lambda, and each call of openSource asks it for new rows and
    // wraps them again, so a repeated run reads from the start.
    listing.openSource = [openRows = std::move(openRows)] {
        // One grouping level, keyed on RELATORIO, which is also the field the group header prints.
        GroupingSpec spec{{{QStringLiteral("RELATORIO")}}, {}};
        return std::make_unique<GroupingSource>(openRows(), spec);
    };
    return listing;
}

Report moduleCatalogueListing(fb::Attachment& fatura, const PageFrameInfo& frame) {
    // fatura is captured by reference, so the Attachment must outlive the Report and every run of
    // its source.
    return moduleCatalogueListing([&fatura] { return std::make_unique<FbRowSource>(fatura, kModuleCatalogueSql); },
                                  frame);
}

void renderModuleCatalogueListing(fb::Attachment& fatura, const PageFrameInfo& frame, const QString& path) {
    exportReport(moduleCatalogueListing(fatura, frame), path);
}

}  // namespace admin
