#pragma once

#include <QFile>
#include <QString>

#include "report_engine/placed_band.h"
#include "report_engine/report.h"

namespace report_engine {

// Writes the pages as plain rich text: one paragraph per band line, its elements placed
// on tab stops where they stand on the page, bold and italic kept, a page break per page.
// Written as it goes; nothing of earlier pages is kept.
class RtfSink : public PageSink {
public:
    RtfSink(const Report& report, const QString& path);
    void beginPage(int pageIndex, int pageNumber) override;
    void placeBand(const PlacedBand& band) override;
    void endPage() override {}
    void endReport() override;

    static QString escape(const QString& text);

private:
    void write(const QByteArray& bytes);

    QFile file_;
    double contentLeft_;
};

// Writes the report to an .rtf file. Throws ReportError.
void exportRtf(const Report& report, const QString& path);

}  // namespace report_engine
