#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "report_engine/band.h"

namespace report_engine {

// A4 in portrait or landscape; sizes in millimetres.
struct PageSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF size() const {
        return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
    }
    double contentWidth() const { return size().width() - margins.left() - margins.right(); }
    double contentHeight() const { return size().height() - margins.top() - margins.bottom(); }
};

// One column of the CSV output, read from the printed band's record. Money prints plain
// ("1234,56"); MoneyAbs unsigned; Side the D/C letter of the amount ("" or zeroSide at zero).
struct CsvColumn {
    enum class Kind { Text, Integer, Date, Money, MoneyAbs, Side };
    QString header;
    QString field;
    Kind kind = Kind::Text;
    QString zeroSide;  // letter a zero amount carries (the ledger prints "0,00D")
};

// The bands of a report. Order on a page: page header, title (first page only), column
// header, the open groups' repeated headers, the body (group headers, details, group
// footers, summary), and the page footer at the bottom.
struct ReportLayout {
    QString title;
    QString name;  // the report form's name, printed in the page footer
    PageSetup page;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    std::optional<Band> titleBand;
    std::optional<Band> pageHeader;
    std::optional<Band> columnHeader;
    std::vector<GroupLevel> groups;  // outermost first
    Band detail{BandKind::Detail, 5, QStringLiteral("Detalhe")};
    std::optional<Band> summary;
    std::optional<Band> pageFooter;
    // Page columns: the body (group headers, details, group footers, summary) flows down the
    // first column, then the next, each (content width) / columns wide; the page header, title
    // and column header print once per page across the whole width. 1 is a plain page.
    int columns = 1;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
    int startPage = 1;  // number printed on the first page ("Página Inicial")
    // The CSV output's columns; empty: the detail band's fields, each amount printed with a
    // letter followed by a <FIELD>_DC column.
    std::vector<CsvColumn> csvColumns;

    int columnCount() const { return columns > 1 ? columns : 1; }
    double columnWidth() const { return page.contentWidth() / columnCount(); }
};

// The number typed in a five-digit "Página Inicial" field ("00042" is 42). A blank, zero or
// unreadable field starts at page 1.
inline int startPageFromField(const QString& text) {
    bool ok = false;
    int page = text.trimmed().toInt(&ok);
    return ok && page > 0 ? page : 1;
}

}  // namespace report_engine
