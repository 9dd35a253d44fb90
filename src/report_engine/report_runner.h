#pragma once

#include <optional>
#include <vector>

#include "report_engine/placed_band.h"
#include "report_engine/print_context.h"
#include "report_engine/report.h"

namespace report_engine {

// Paginates a report while its records stream in: bands are placed top to bottom, a page
// is handed to the sink as soon as it is full, and nothing of earlier pages is kept.
class ReportRunner {
public:
    ReportRunner(const Report& report, PageSink& sink);
    // Runs the whole report (or until the sink wants no more pages); the pages emitted.
    int run();

private:
    struct Block {
        std::vector<PlacedBand> bands;
        bool newPageBefore = false;
        bool newPageAfter = false;
        double height() const;
    };
    struct StopRun {};

    int pageNumber() const { return layout_.startPage + pageIndex_; }
    void handle(const Record& record);
    void startPage();
    void finishPage(bool last);
    void newPage();
    void nextColumnOrPage();
    Block prepare(const Band& band, const Record& record, int groupLevel, bool repeated = false) const;
    void prepareInto(Block& block, const Band& band, BandKind parentKind, const Record& record, int groupLevel,
                     bool repeated) const;
    void placeFixed(Block block);
    void placeInBody(Block block, double keepWithNext = 0);
    void emitBand(PlacedBand& band, bool inColumn = false);
    double footerReserve() const;

    const Report& report_;
    const ReportLayout& layout_;
    PageSink& sink_;
    int pageIndex_ = -1;
    double y_ = 0;
    double bottom_ = 0;
    double bodyTop_ = 0;  // where the body starts on the current page (under the fixed bands)
    int column_ = 0;
    bool bodyStarted_ = false;
    bool breakPending_ = false;
    Record lastRecord_;
    std::vector<std::optional<Record>> openGroups_;
};

}  // namespace report_engine
