/*
 * Wraps a row source and turns its flat rows into a stream of group headers, detail rows, group
 * footers with totals, and a closing summary. next() reads one row at a time and finds the
 * outermost group level whose key changed. It queues footers for the closing levels, innermost
 * first, then headers for the reopened levels, ahead of the row. Queued records are handed out one
 * per call. Totals are kept for each open group and for the whole report.
 */
#include "report_engine/grouping_source.h"

namespace report_engine {

GroupingSource::GroupingSource(std::unique_ptr<RowSource> rows, GroupingSpec spec)
    : rows_(std::move(rows)), spec_(std::move(spec)), names_(rows_->fieldNames()) {
    reportTotals_ = emptyTotals();
}

GroupingSource::Totals GroupingSource::emptyTotals() const {
    Totals t;
    // There is one slot per summed field. isMoney starts true and turns false once a non-null
    // value that is not Money is added.
    t.money.assign(static_cast<std::size_t>(spec_.sums.size()), money::Money());
    t.integers.assign(static_cast<std::size_t>(spec_.sums.size()), 0);
    t.isMoney.assign(static_cast<std::size_t>(spec_.sums.size()), true);
    return t;
}

bool GroupingSource::readRow(Record& into) {
    if (!rows_->next()) return false;
    // Every column of the row is copied into a Detail record under its field name.
    into = Record(RecordKind::Detail);
    for (int i = 0; i < names_.size(); ++i)
        into.set(names_.at(i), rows_->value(i));
    return true;
}

// The outermost level whose key differs from the open group's; -1 when none changed.
int GroupingSource::changedLevel(const Record& row) const {
    // With groups {{A},{B}}, a row where A stays 1 but B goes from 1 to 2 returns 1. A change in A
    // returns 0 before B is looked at.
    for (std::size_t level = 0; level < groupFirstRow_.size(); ++level)
        for (const QString& key : spec_.groups[level])
            if (groupFirstRow_[level].value(key) != row.value(key)) return static_cast<int>(level);
    return -1;
}

void GroupingSource::openGroups(int fromLevel, const Record& row) {
    // Truncating keeps the outer groups that are still open. Each level from fromLevel inward
    // reopens with this row as its header and first row.
    groupFirstRow_.resize(static_cast<std::size_t>(fromLevel));
    groupTotals_.resize(static_cast<std::size_t>(fromLevel));
    for (int level = fromLevel; level < static_cast<int>(spec_.groups.size()); ++level) {
        Record header = row;
        header.setKind(RecordKind::GroupHeader, level);
        pending_.push_back(header);
        groupFirstRow_.push_back(row);
        groupTotals_.push_back(emptyTotals());
    }
}

void GroupingSource::closeGroups(int fromLevel) {
    // Closes levels from the innermost outward, so nested footers come before their enclosing
    // ones.
    for (int level = static_cast<int>(groupFirstRow_.size()) - 1; level >= fromLevel; --level) {
        // A footer carries the group's first row, with the summed fields and COUNT overwritten by
        // the totals.
        Record footer = groupFirstRow_[static_cast<std::size_t>(level)];
        footer.setKind(RecordKind::GroupFooter, level);
        putTotals(footer, groupTotals_[static_cast<std::size_t>(level)]);
        pending_.push_back(footer);
    }
}

void GroupingSource::addToTotals(Totals& totals, const Record& row) const {
    ++totals.count;
    for (int i = 0; i < spec_.sums.size(); ++i) {
        QVariant v = row.value(spec_.sums.at(i));
        auto k = static_cast<std::size_t>(i);
        // Only values that are actually Money are summed as money. Other non-null values are added
        // through toLongLong, and nulls are skipped.
        if (v.canConvert<money::Money>() && v.metaType() == QMetaType::fromType<money::Money>()) {
            totals.money[k] += v.value<money::Money>();
        } else if (!v.isNull()) {
            totals.isMoney[k] = false;
            totals.integers[k] += v.toLongLong();
        }
    }
}

void GroupingSource::putTotals(Record& into, const Totals& totals) const {
    for (int i = 0; i < spec_.sums.size(); ++i) {
        auto k = static_cast<std::size_t>(i);
        // A field marked as not money gets its integer sum written here instead of the money sum.
        if (totals.isMoney[k])
            into.set(spec_.sums.at(i), totals.money[k]);
        else
            into.set(spec_.sums.at(i), totals.integers[k]);
    }
    into.set(QStringLiteral("COUNT"), totals.count);
}

bool GroupingSource::next() {
    while (pending_.empty() && !finished_) {
        Record row;
        if (!readRow(row)) {
            // At the end, every open group closes and the report-wide summary is queued. finished_
            // makes later calls return false once the queue drains.
            closeGroups(0);
            Record summary(RecordKind::Summary);
            putTotals(summary, reportTotals_);
            pending_.push_back(summary);
            finished_ = true;
            break;
        }
        // The first row counts as a change at level 0, which opens every group level.
        int changed = started_ ? changedLevel(row) : 0;
        started_ = true;
        if (changed >= 0) {
            closeGroups(changed);
            openGroups(changed, row);
        }
        // Totals are added after the groups are opened, so a new group's totals include its first
        // row.
        for (Totals& t : groupTotals_) addToTotals(t, row);
        addToTotals(reportTotals_, row);
        pending_.push_back(std::move(row));
    }
    if (pending_.empty()) return false;
    current_ = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

}  // namespace report_engine
