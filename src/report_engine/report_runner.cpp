/*
 * Lays out a report while its records stream in. run opens the record stream and hands each record
 * to handle, which turns the matching band into a Block through prepare and prepareInto and passes
 * it to placeInBody. placeInBody checks each block against bottom_ and calls nextColumnOrPage or
 * newPage when the block does not fit or a break is pending. Fixed bands (page header, title,
 * column header, repeated group headers, page footer) go through placeFixed instead. Every band
 * reaches the sink through emitBand the moment it is placed. The cursor y_, column_, bodyStarted_,
 * breakPending_ and openGroups_ are shared by all these steps, and startPage must run before any
 * body band is placed.
 */
#include "report_engine/report_runner.h"

#include <algorithm>

#include "report_engine/fonts.h"
#include "report_engine/value_format.h"

namespace report_engine {

// Sums the heights of every band in the block, so placeInBody can test whether the whole block
// fits before placing any of it.
double ReportRunner::Block::height() const {
    double h = 0;
    for (const PlacedBand& b : bands) h += b.rect.height();
    return h;
}

ReportRunner::ReportRunner(const Report& report, PageSink& sink)
    : report_(report), layout_(report.layout), sink_(sink), openGroups_(report.layout.groups.size()) {}

// pageIndex_ starts at -1 and each startPage adds one, so the count returned is pageIndex_ + 1: a
// run that fills a single page returns 1.
int ReportRunner::run() {
    ensureReportFonts();
    // bottom_ is set once, before the first page, and stays the same for every page and column.
    bottom_ = layout_.page.size().height() - layout_.page.margins.bottom() - footerReserve();
    try {
        startPage();
        // With no openSource, the run still prints one page with its fixed bands and footer.
        std::unique_ptr<ReportSource> source = report_.openSource ? report_.openSource() : nullptr;
        while (source && source->next()) handle(source->current());
        finishPage(true);
    } catch (const StopRun&) {
    }
    sink_.endReport();
    return pageIndex_ + 1;
}

// Uses the footer's own height plus the declared heights of its visible children. Example: a 8 mm
// footer with a 4 mm visible child reserves 12 mm, so on portrait A4 with 10 mm margins bottom_ =
// 297 - 10 - 12 = 275.
double ReportRunner::footerReserve() const {
    if (!layout_.pageFooter) return 0;
    double h = layout_.pageFooter->height;
    for (const Band& child : layout_.pageFooter->children)
        if (child.visible) h += child.height;
    return h;
}

void ReportRunner::handle(const Record& record) {
    // Kept so that fixed bands printed later (page header and footer on the next page) read the
    // most recent record.
    lastRecord_ = record;
    const int level = record.level();
    // Group header and footer records whose level has no GroupLevel in the layout are dropped.
    const bool knownLevel = level >= 0 && level < static_cast<int>(layout_.groups.size());
    switch (record.kind()) {
    case RecordKind::Detail:
        placeInBody(prepare(layout_.detail, record, -1));
        break;
    case RecordKind::GroupHeader:
        if (!knownLevel) break;
        // The forced break only counts once the body has something on it, so a group opening at
        // the top of a page does not leave a blank page.
        if (layout_.groups[level].newPageBefore && bodyStarted_) breakPending_ = true;
        if (const auto& header = layout_.groups[level].header)
            placeInBody(prepare(*header, record, level), layout_.detail.height);
        // This level and every deeper level are closed before the new header is stored, so
        // startPage repeats only the groups that are really open.
        for (std::size_t l = level; l < openGroups_.size(); ++l) openGroups_[l].reset();
        openGroups_[level] = record;
        break;
    case RecordKind::GroupFooter:
        if (!knownLevel) break;
        if (const auto& footer = layout_.groups[level].footer) placeInBody(prepare(*footer, record, level));
        // After the footer, this level and the deeper ones stop repeating their headers on later
        // pages.
        for (std::size_t l = level; l < openGroups_.size(); ++l) openGroups_[l].reset();
        break;
    case RecordKind::Summary:
        if (layout_.summary) placeInBody(prepare(*layout_.summary, record, -1));
        break;
    }
}

// The order of the fixed bands here is the order they stack down the page. The page header is
// skipped only on index 0 when pageHeaderOnFirstPage is false, and the title prints on index 0
// only.
void ReportRunner::startPage() {
    ++pageIndex_;
    sink_.beginPage(pageIndex_, pageNumber());
    y_ = layout_.page.margins.top();
    if (layout_.pageHeader && (pageIndex_ > 0 || layout_.pageHeaderOnFirstPage))
        placeFixed(prepare(*layout_.pageHeader, lastRecord_, -1));
    if (pageIndex_ == 0 && layout_.titleBand) placeFixed(prepare(*layout_.titleBand, lastRecord_, -1));
    if (layout_.columnHeader) placeFixed(prepare(*layout_.columnHeader, lastRecord_, -1));
    for (std::size_t level = 0; level < openGroups_.size(); ++level) {
        const GroupLevel& group = layout_.groups[level];
        if (openGroups_[level] && group.repeatHeaderOnNewPage && group.header)
            placeFixed(prepare(*group.header, *openGroups_[level], static_cast<int>(level), true));
    }
    // bodyTop_ is taken after the fixed bands, so each column restarts just under them.
    bodyTop_ = y_;
    column_ = 0;
    bodyStarted_ = false;
}

void ReportRunner::finishPage(bool last) {
    if (layout_.pageFooter && (!last || layout_.pageFooterOnLastPage)) {
        Block footer = prepare(*layout_.pageFooter, lastRecord_, -1);
        // The footer is pinned to the bottom margin using the prepared block's height, whatever y_
        // the body reached.
        y_ = layout_.page.size().height() - layout_.page.margins.bottom() - footer.height();
        placeFixed(std::move(footer));
    }
    sink_.endPage();
}

void ReportRunner::newPage() {
    finishPage(false);
    if (!sink_.wantsMorePages()) throw StopRun{};
    startPage();
    // startPage does not clear the pending break, so it is cleared here. Otherwise the next body
    // block would break the fresh page again.
    breakPending_ = false;
}

// A full column continues at the top of the next one; the last column's overflow starts a
// page. A forced break (newPageBefore/After) always starts a page.
void ReportRunner::nextColumnOrPage() {
    // Example: with 3 columns, column_ 0 or 1 moves right, and column_ 2 starts a page.
    if (column_ + 1 < layout_.columnCount()) {
        ++column_;
        y_ = bodyTop_;
        // Resetting bodyStarted_ lets the first band of the new column be placed even when it is
        // taller than the column, instead of breaking again without end.
        bodyStarted_ = false;
        return;
    }
    newPage();
}

ReportRunner::Block ReportRunner::prepare(const Band& band, const Record& record, int groupLevel,
                                          bool repeated) const {
    Block block;
    // This is only a seed: prepareInto overwrites it with the hook's choice when the first visible
    // band is added.
    block.newPageBefore = band.newPageBefore;
    prepareInto(block, band, band.kind, record, groupLevel, repeated);
    return block;
}

// Recursive. Children are appended after their parent with the parent's kind as parentKind,
// sharing its record and group level. A hidden band returns before its children, so they are
// hidden too. A zero-height band adds nothing itself, but its children are still prepared.
void ReportRunner::prepareInto(Block& block, const Band& band, BandKind parentKind, const Record& record,
                               int groupLevel, bool repeated) const {
    PrintContext context(record, report_.parameters, pageNumber(), report_.printedAt, repeated);
    BandPrint print(band, context);
    // beforePrint may change visibility, height, breaks, background and elements before anything
    // is measured.
    if (band.beforePrint) band.beforePrint(print);
    if (!print.visible) return;
    if (block.bands.empty()) block.newPageBefore = print.newPageBefore;
    block.newPageAfter = block.newPageAfter || print.newPageAfter;

    if (print.height > 0) {
        PlacedBand placed;
        placed.kind = band.kind;
        placed.parentKind = parentKind;
        placed.name = band.name;
        placed.groupLevel = groupLevel;
        placed.repeated = repeated;
        placed.background = print.background;
        placed.csvRow = band.csvRow || band.kind == BandKind::Detail;
        placed.record = &record;
        placed.elements = std::move(print.elements);
        double height = print.height;
        placed.texts.resize(placed.elements.size());
        placed.values.resize(placed.elements.size());
        for (std::size_t i = 0; i < placed.elements.size(); ++i) {
            Element& e = placed.elements[i];
            if (!e.visible) continue;
            QVariant value;
            switch (e.kind) {
            case Element::Kind::Text:
                placed.texts[i] = e.text;
                continue;
            case Element::Kind::Field:
                value = record.value(e.field);
                break;
            case Element::Kind::Parameter:
                value = report_.parameters.value(e.field);
                break;
            case Element::Kind::Expression:
                value = e.expression ? e.expression(context) : QVariant();
                break;
            // PageNumber text is left empty because the band may still move to a later page before
            // emitBand places it.
            case Element::Kind::PageNumber:  // resolved where the band lands
            case Element::Kind::Image:
            case Element::Kind::Shape:
                continue;
            }
            placed.values[i] = value;
            // The element's literal text prefixes the formatted value.
            placed.texts[i] = e.text + formatValue(value, e.format);
            // Stretching grows the element to its wrapped height and the band to that element's
            // bottom. Example: an element at top 2 mm, 4 mm high, whose text needs 9 mm, gets
            // height 9 and bottom 11, so a 5 mm band becomes 11 mm.
            if (band.autoStretch && e.wordWrap) {
                double needed = wrappedTextHeightMm(placed.texts[i], fontFor(e.font, layout_.fontFamily),
                                                    e.rect.width());
                if (needed > e.rect.height()) e.rect.setHeight(needed);
                height = std::max(height, e.rect.bottom());
            }
        }
        // Top stays 0 and the width is the full content width here; emitBand fixes the top and,
        // inside columns, the left edge and width.
        placed.rect = QRectF(layout_.page.margins.left(), 0, layout_.page.contentWidth(), height);
        block.bands.push_back(std::move(placed));
    }
    for (const Band& child : band.children)
        prepareInto(block, child, band.kind, record, groupLevel, repeated);
}

void ReportRunner::emitBand(PlacedBand& band, bool inColumn) {
    band.rect.moveTop(y_);
    // Example: 190 mm of content in 2 columns gives width 95, so column 1 has offset 95 and left
    // edge 10 + 95 = 105 mm.
    if (inColumn && layout_.columnCount() > 1) {
        const double width = layout_.columnWidth();
        band.column = column_;
        band.columnOffset = column_ * width;
        band.rect.setLeft(layout_.page.margins.left() + band.columnOffset);
        band.rect.setWidth(width);
    }
    for (std::size_t i = 0; i < band.elements.size(); ++i)
        if (band.elements[i].kind == Element::Kind::PageNumber && band.elements[i].visible) {
            // The page number is resolved only now, when the page the band lands on is known.
            band.values[i] = pageNumber();
            band.texts[i] = band.elements[i].text + QString::number(pageNumber());
        }
    sink_.placeBand(band);
    y_ += band.rect.height();
}

void ReportRunner::placeFixed(Block block) {
    for (PlacedBand& band : block.bands) emitBand(band);
}

void ReportRunner::placeInBody(Block block, double keepWithNext) {
    // A block whose bands are all hidden or zero-height triggers no break at all.
    if (block.bands.empty()) return;
    // A pending or forced break waits for the next block that has content, so a newPageAfter on
    // the last block never adds a trailing blank page.
    if (bodyStarted_ && (breakPending_ || block.newPageBefore)) newPage();
    // Example: bottom_ 275, y_ 270 and an 8 mm block give 278 > 275, so the whole block moves to
    // the next column or page.
    if (bodyStarted_ && y_ + block.height() + keepWithNext > bottom_) nextColumnOrPage();
    for (PlacedBand& band : block.bands) {
        // A block taller than a whole column breaks between its bands.
        if (bodyStarted_ && y_ + band.rect.height() > bottom_) nextColumnOrPage();
        emitBand(band, true);
        bodyStarted_ = true;
    }
    if (block.newPageAfter) breakPending_ = true;
}

}  // namespace report_engine
