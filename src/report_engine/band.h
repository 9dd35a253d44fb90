#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "report_engine/element.h"

namespace report_engine {

class BandPrint;

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter, Child };

// A horizontal strip of the page with fixed-position elements. Children print right
// under their band, on the same page, whenever the band itself prints.
struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 5;  // millimetres
    std::vector<Element> elements;
    QColor background;  // invalid: transparent
    bool visible = true;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool autoStretch = false;  // grows to fit its word-wrapped elements
    // Besides the detail band, a band marked here gives one row of the CSV output each time it
    // prints (the ledger's opening-balance line, for instance).
    bool csvRow = false;
    // Runs before each print of the band; may hide or resize it, change its elements or ask
    // for a page break. It must not count anything: a report may be printed many times.
    std::function<void(BandPrint&)> beforePrint;
    std::vector<Band> children;

    Band() = default;
    Band(BandKind k, double h, QString n = QString()) : kind(k), name(std::move(n)), height(h) {}
    Band& add(Element e) { elements.push_back(std::move(e)); return *this; }
    Band& addChild(Band child) {
        child.kind = BandKind::Child;
        children.push_back(std::move(child));
        return *this;
    }
};

struct GroupLevel {
    std::optional<Band> header;
    std::optional<Band> footer;
    bool newPageBefore = false;          // each group starts on a new page
    bool repeatHeaderOnNewPage = false;  // the open group's header prints again on each new page
};

}  // namespace report_engine
