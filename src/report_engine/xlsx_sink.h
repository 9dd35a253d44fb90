#pragma once

#include <QString>
#include <map>
#include <vector>

#include "report_engine/placed_band.h"
#include "report_engine/report.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report_engine {

// Writes the report as a spreadsheet: the title, the column header once, then one sheet
// row per band line as the bands come (group headers, details, group footers, summary).
// Page headers and footers are left out. Amounts are number cells "#,##0.00" (balances with
// their D/C letter kept by the number format), dates are date cells, counters numbers.
// Rows are flushed as they are written, so memory does not grow with the report.
class XlsxSink : public PageSink {
public:
    XlsxSink(const Report& report, const QString& path);
    ~XlsxSink() override;
    XlsxSink(const XlsxSink&) = delete;
    XlsxSink& operator=(const XlsxSink&) = delete;

    void beginPage(int, int) override {}
    void placeBand(const PlacedBand& band) override;
    void endPage() override {}
    void endReport() override;

private:
    struct Cell {
        QVariant value;   // number, date or text
        QString numberFormat;
        bool bold = false;
        bool italic = false;
    };
    void deriveColumns(const Report& report);
    int columnOf(double leftMm) const;
    Cell cellFor(const PlacedBand& band, std::size_t i) const;
    void writeRow(const std::map<int, Cell>& cells);
    lxw_format* formatFor(const Cell& cell);
    void check(int error);

    QString path_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<double> columnStarts_;
    std::map<QString, lxw_format*> formats_;
    int row_ = 0;
    bool columnHeaderWritten_ = false;
    bool closed_ = false;
};

// Writes the report to an .xlsx file. Throws ReportError.
void exportXlsx(const Report& report, const QString& path);

}  // namespace report_engine
