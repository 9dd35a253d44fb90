#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <functional>
#include <limits>
#include <optional>

#include "report_engine/placed_band.h"

namespace report_engine {

// Draws the pages with a QPainter whose device maps the paper's top-left corner to (0,0):
// a QPdfWriter without margins, a QPrinter in full-page mode, or an image of one page.
// Only the pages with index in [firstPage, lastPage] are drawn; the run stops after lastPage.
class PainterSink : public PageSink {
public:
    PainterSink(QPainter& painter, QString defaultFontFamily, std::function<void()> newPage,
                int firstPage = 0, int lastPage = std::numeric_limits<int>::max());

    void beginPage(int pageIndex, int pageNumber) override;
    void placeBand(const PlacedBand& band) override;
    void endPage() override;
    bool wantsMorePages() const override { return pageIndex_ < lastPage_; }
    int pagesDrawn() const { return drawn_; }

private:
    bool drawing() const { return pageIndex_ >= firstPage_ && pageIndex_ <= lastPage_; }
    QRectF toDevice(const QRectF& mm) const;
    void drawElement(const Element& element, const QString& text, const QPointF& origin);
    void drawText(const Element& element, const QString& text, const QRectF& rect);
    void drawFrame(const Frame& frame, const QRectF& rect);
    void useFont(const FontSpec& spec);

    QPainter& painter_;
    QString defaultFamily_;
    std::function<void()> newPage_;
    int firstPage_;
    int lastPage_;
    int pageIndex_ = -1;
    int drawn_ = 0;
    double scale_;  // device pixels per millimetre
    std::optional<FontSpec> font_;
    std::optional<QFontMetricsF> metrics_;
};

}  // namespace report_engine
