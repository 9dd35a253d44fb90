#pragma once

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "data/money/money.h"
#include "report_engine/report_source.h"

namespace report_engine {

// How a list of plain rows becomes a grouped report stream.
struct GroupingSpec {
    // Key fields of each group level, outermost first. A level changes when any of its
    // fields (or of an outer level) changes between two consecutive rows.
    std::vector<QStringList> groups;
    // Money (or integer) fields totalled per group and over the whole report.
    QStringList sums;
};

// Turns plain rows, already ordered by the group keys, into header / detail / footer /
// summary records. Footer and summary records carry the totals of their rows under the
// summed fields' own names and the row count under "COUNT"; a footer also carries the
// other fields of its group's first row. An empty source gives only the summary.
class GroupingSource : public ReportSource {
public:
    GroupingSource(std::unique_ptr<RowSource> rows, GroupingSpec spec);
    bool next() override;
    const Record& current() const override { return current_; }

private:
    struct Totals {
        std::vector<money::Money> money;
        std::vector<qint64> integers;
        std::vector<bool> isMoney;
        qint64 count = 0;
    };
    bool readRow(Record& into);
    int changedLevel(const Record& row) const;
    void openGroups(int fromLevel, const Record& row);
    void closeGroups(int fromLevel);
    void addToTotals(Totals& totals, const Record& row) const;
    void putTotals(Record& into, const Totals& totals) const;
    Totals emptyTotals() const;

    std::unique_ptr<RowSource> rows_;
    GroupingSpec spec_;
    QStringList names_;
    std::deque<Record> pending_;
    Record current_;
    std::vector<Record> groupFirstRow_;
    std::vector<Totals> groupTotals_;
    Totals reportTotals_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace report_engine
