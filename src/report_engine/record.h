#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace report_engine {

// What a record of a report stream asks the engine to print.
enum class RecordKind { Detail, GroupHeader, GroupFooter, Summary };

// One record of a report stream: its kind, its group level (outermost group is 0) and its
// field values. Money travels as Money, dates as QDate, counters as integers.
class Record {
public:
    Record() = default;
    explicit Record(RecordKind kind, int level = 0) : kind_(kind), level_(level) {}

    RecordKind kind() const { return kind_; }
    int level() const { return level_; }
    void setKind(RecordKind kind, int level = 0) { kind_ = kind; level_ = level; }

    // Null QVariant when the record has no such field. Names compare case-insensitively.
    QVariant value(const QString& name) const;
    bool has(const QString& name) const { return indexOf(name) >= 0; }
    Record& set(const QString& name, const QVariant& value);
    template <typename T> Record& set(const QString& name, const T& value) {
        return set(name, QVariant::fromValue(value));
    }
    void clear() { fields_.clear(); }
    const std::vector<std::pair<QString, QVariant>>& fields() const { return fields_; }

private:
    int indexOf(const QString& name) const;

    RecordKind kind_ = RecordKind::Detail;
    int level_ = 0;
    std::vector<std::pair<QString, QVariant>> fields_;
};

}  // namespace report_engine
