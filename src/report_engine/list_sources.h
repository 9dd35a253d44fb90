#pragma once

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "report_engine/report_source.h"

namespace report_engine {

// Records held in memory (small reports, tests). The list is shared, not copied, by
// every run made from the same report.
class RecordListSource : public ReportSource {
public:
    explicit RecordListSource(std::shared_ptr<const std::vector<Record>> records) : records_(std::move(records)) {}
    bool next() override;
    const Record& current() const override { return records_->at(index_); }

private:
    std::shared_ptr<const std::vector<Record>> records_;
    std::size_t index_ = 0;
    bool started_ = false;
};

// Plain rows held in memory, each a list of values in the order of `names`; shared like
// the records above.
class RowListSource : public RowSource {
public:
    RowListSource(QStringList names, std::shared_ptr<const std::vector<QVariantList>> rows)
        : names_(std::move(names)), rows_(std::move(rows)) {}
    bool next() override;
    QStringList fieldNames() const override { return names_; }
    QVariant value(int index) const override { return rows_->at(row_).value(index); }

private:
    QStringList names_;
    std::shared_ptr<const std::vector<QVariantList>> rows_;
    std::size_t row_ = 0;
    bool started_ = false;
};

}  // namespace report_engine
