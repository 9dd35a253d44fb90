/*
 * Converts placed bands from millimetres to device units with the device's logical DPI ÷ 25.4 and
 * paints them, skipping pages outside [firstPage, lastPage] while still tracking the current page
 * index. beginPage and endPage bracket each page: the device's next page is requested only between
 * two drawn pages, and drawn_ counts the drawn pages that finished. The current font is cached, so
 * consecutive texts with the same FontSpec reuse the QFont and its metrics.
 */
#include "report_engine/painter_sink.h"

#include "report_engine/fonts.h"

namespace report_engine {

PainterSink::PainterSink(QPainter& painter, QString defaultFontFamily, std::function<void()> newPage,
                         int firstPage, int lastPage)
    : painter_(painter), defaultFamily_(std::move(defaultFontFamily)), newPage_(std::move(newPage)),
      firstPage_(firstPage), lastPage_(lastPage), scale_(painter.device()->logicalDpiX() / 25.4) {}

void PainterSink::beginPage(int pageIndex, int) {
    pageIndex_ = pageIndex;
    // Requesting a page only after one has been drawn keeps the first drawn page on the page the
    // device already has open; drawing pages 2–4 calls newPage before 3 and before 4.
    if (drawing() && drawn_ > 0 && newPage_) newPage_();
}

void PainterSink::endPage() {
    if (drawing()) ++drawn_;
}

QRectF PainterSink::toDevice(const QRectF& mm) const {
    return QRectF(mm.x() * scale_, mm.y() * scale_, mm.width() * scale_, mm.height() * scale_);
}

void PainterSink::useFont(const FontSpec& spec) {
    // metrics_ is set together with font_ here, so drawText can dereference it after this call.
    if (font_ && *font_ == spec) return;
    QFont font = fontFor(spec, defaultFamily_);
    painter_.setFont(font);
    metrics_.emplace(font, painter_.device());
    font_ = spec;
}

void PainterSink::placeBand(const PlacedBand& band) {
    if (!drawing()) return;
    // The band background is filled first so its elements paint over it.
    if (band.background.isValid()) painter_.fillRect(toDevice(band.rect), band.background);
    for (std::size_t i = 0; i < band.elements.size(); ++i)
        if (band.elements[i].visible) drawElement(band.elements[i], band.texts[i], band.rect.topLeft());
}

void PainterSink::drawElement(const Element& e, const QString& text, const QPointF& origin) {
    QRectF rect = toDevice(e.rect.translated(origin));
    if (e.background.isValid()) painter_.fillRect(rect, e.background);
    switch (e.kind) {
    case Element::Kind::Shape:
        break;
    case Element::Kind::Image:
        if (!e.image.isNull()) {
            // Fits the image inside the element keeping its proportions, anchored top-left; a
            // 300×200 image in a 30×22 mm box comes out 30×20 mm.
            QSizeF size = QSizeF(e.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            painter_.drawImage(QRectF(rect.topLeft(), size), e.image);
        }
        break;
    default:
        if (!text.isEmpty()) drawText(e, text, rect);
        break;
    }
    // The frame goes last so its lines sit over the background and the text.
    if (e.frame.sides != NoSide) drawFrame(e.frame, rect);
}

void PainterSink::drawText(const Element& e, const QString& text, const QRectF& rect) {
    useFont(e.font);
    painter_.setPen(e.colour);
    int flags = static_cast<int>(e.alignment);
    if (e.wordWrap) flags |= Qt::TextWordWrap;
    // Clipping every text costs a clip path per element in a PDF: clip only what overflows.
    if (!e.wordWrap && metrics_->horizontalAdvance(text) <= rect.width()) flags |= Qt::TextDontClip;
    painter_.drawText(rect, flags, text);
}

void PainterSink::drawFrame(const Frame& frame, const QRectF& rect) {
    QPen pen(frame.colour);
    // Frame width is in millimetres; 0.3 mm at 1200 dpi is about 14 device units.
    pen.setWidthF(frame.width * scale_);
    painter_.setPen(pen);
    if (frame.sides & TopSide) painter_.drawLine(rect.topLeft(), rect.topRight());
    if (frame.sides & BottomSide) painter_.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.sides & LeftSide) painter_.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.sides & RightSide) painter_.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace report_engine
