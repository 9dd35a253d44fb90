#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report_engine/placed_band.h"
#include "report_engine/report.h"

namespace report_engine {

// The text placed on one page, for tests and quick checks.
struct PageText {
    struct Item {
        QString band;
        BandKind kind;
        QString element;
        QString text;
        QRectF rect;  // millimetres on the page
    };
    int number = 0;
    std::vector<Item> items;
    QStringList lines;  // one per band line, elements joined by " | "

    QString plainText() const { return lines.join(u'\n'); }
    bool contains(const QString& text) const;
};

class TextSink : public PageSink {
public:
    void beginPage(int pageIndex, int pageNumber) override;
    void placeBand(const PlacedBand& band) override;
    void endPage() override {}
    std::vector<PageText>& pages() { return pages_; }

private:
    std::vector<PageText> pages_;
};

// Runs the report and gives the text of every page.
std::vector<PageText> renderText(const Report& report);

}  // namespace report_engine
