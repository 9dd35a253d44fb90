/*
 * Collects each page's text in memory: beginPage starts a PageText numbered with the printed page
 * number. placeBand adds, for each line from bandLines, one Item per element with its rect moved
 * into page coordinates, and one line of the element texts. renderText runs the whole report
 * through the sink and hands back the pages.
 */
#include "report_engine/text_sink.h"

#include "report_engine/band_lines.h"
#include "report_engine/report_runner.h"

namespace report_engine {

bool PageText::contains(const QString& text) const {
    for (const Item& item : items)
        if (item.text.contains(text)) return true;
    return false;
}

void TextSink::beginPage(int, int pageNumber) {
    pages_.push_back({});
    pages_.back().number = pageNumber;
}

void TextSink::placeBand(const PlacedBand& band) {
    // Relies on beginPage having run first, as ReportRunner does before placing any band.
    PageText& page = pages_.back();
    for (const auto& line : bandLines(band)) {
        QStringList parts;
        for (std::size_t i : line) {
            const Element& e = band.elements[i];
            page.items.push_back({band.name, band.kind, e.name, band.texts[i], e.rect.translated(band.rect.topLeft())});
            parts << band.texts[i];
        }
        page.lines << parts.join(QStringLiteral(" | "));
    }
}

std::vector<PageText> renderText(const Report& report) {
    TextSink sink;
    ReportRunner(report, sink).run();
    return std::move(sink.pages());
}

}  // namespace report_engine
