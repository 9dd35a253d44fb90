#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>
#include <vector>

#include "report_engine/band.h"
#include "report_engine/record.h"

namespace report_engine {

// A band as printed on a page: its place (millimetres from the page's top-left corner),
// its elements as the hook left them, and each element's printed text and typed value
// (for outputs that keep numbers and dates as such).
struct PlacedBand {
    BandKind kind = BandKind::Detail;
    BandKind parentKind = BandKind::Detail;  // for a child band, the kind of the band it hangs under
    QString name;
    int groupLevel = -1;
    bool repeated = false;  // a group header printed again at the top of a page
    QRectF rect;
    // Page column the band flows in (0 for bands across the page) and how far right of the
    // first column that puts it; flowing outputs (RTF) take the band back to the left edge.
    int column = 0;
    double columnOffset = 0;
    QColor background;
    std::vector<Element> elements;
    std::vector<QString> texts;
    std::vector<QVariant> values;
    bool csvRow = false;
    // The record the band printed; valid only while the sink's placeBand() runs.
    const Record* record = nullptr;
};

// Where the engine sends the pages as they fill. Pages are emitted in order and never
// revisited, so an output can write each one and forget it.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void beginPage(int pageIndex, int pageNumber) = 0;
    virtual void placeBand(const PlacedBand& band) = 0;
    virtual void endPage() = 0;
    virtual void endReport() {}
    // False stops the run after the current page (a preview asking for one page).
    virtual bool wantsMorePages() const { return true; }
};

}  // namespace report_engine
