/*
 * Splits a placed band's visible, non-empty text elements into rows by their top edges, then
 * orders each row by left edge.
 */
#include "report_engine/band_lines.h"

#include <algorithm>

namespace report_engine {

bool isTextual(const Element& e) {
    return e.visible && e.kind != Element::Kind::Image && e.kind != Element::Kind::Shape;
}

std::vector<std::vector<std::size_t>> bandLines(const PlacedBand& band) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < band.elements.size(); ++i)
        if (isTextual(band.elements[i]) && !band.texts[i].isEmpty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return band.elements[a].rect.top() < band.elements[b].rect.top();
    });
    std::vector<std::vector<std::size_t>> lines;
    double lineTop = 0, lineHalf = 0;
    for (std::size_t i : order) {
        const QRectF& r = band.elements[i].rect;
        // A new line starts at or below the line's top plus half its first element's height, at
        // least 0.5 mm. With a first element at top 10 and height 4, an element at 11.5 joins that
        // line and one at 12 starts the next.
        if (lines.empty() || r.top() >= lineTop + lineHalf) {
            lines.push_back({});
            lineTop = r.top();
            lineHalf = std::max(r.height() / 2, 0.5);
        }
        lines.back().push_back(i);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            return band.elements[a].rect.left() < band.elements[b].rect.left();
        });
    return lines;
}

}  // namespace report_engine
