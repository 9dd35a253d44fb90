#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "report_engine/placed_band.h"
#include "report_engine/report.h"

namespace report_engine {

// Writes the report as ';'-separated UTF-8 text: a header row, then one row per printed
// detail line (and per band marked csvRow). Amounts carry no thousands separator and a decimal
// comma ("1234,56"); where the report prints a D/C letter the letter has a column of its own.
// Text values of Text columns are neutralised with csvText; numbers, amounts and dates are not.
// The columns are the layout's csvColumns, or else the detail band's fields. Page frame,
// column headers, group headers and footers and the summary are left out.
class CsvSink : public PageSink {
public:
    CsvSink(const Report& report, const QString& path);
    CsvSink(const CsvSink&) = delete;
    CsvSink& operator=(const CsvSink&) = delete;

    void beginPage(int, int) override {}
    void placeBand(const PlacedBand& band) override;
    void endPage() override {}
    void endReport() override;

    // The columns a layout without csvColumns gets from its detail band.
    static std::vector<CsvColumn> columnsFromDetail(const ReportLayout& layout);

private:
    void writeRow(const QStringList& cells);

    QFile file_;
    std::vector<CsvColumn> columns_;
    QByteArray buffer_;
};

// Quotes a cell when it holds the separator, a quote or a line break.
QString csvCell(const QString& text);

// A text from the data (a history, a name) as a spreadsheet opening the file must take it:
// one that starts with "=", "+", "-", "@", a tab or a carriage return would be run as a
// formula, so it gets a leading apostrophe, the usual mark of "this is text". Amounts and
// other numbers the program writes never go through here.
QString csvText(const QString& text);

// A text from the data as one cell: neutralised, then quoted when needed.
QString csvTextCell(const QString& text);

// Writes the report to a .csv file. Throws ReportError.
void exportCsv(const Report& report, const QString& path);

}  // namespace report_engine
