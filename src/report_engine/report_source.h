#pragma once

#include <QStringList>
#include <QVariant>

#include "report_engine/record.h"

namespace report_engine {

// The stream a report is printed from, pulled one record at a time. A builder (GUI-free
// code) produces it: detail rows, group headers and footers with the totals it computed,
// and the summary. The engine only lays records out, so printing a report twice (preview,
// then paper) never counts anything twice: each run opens a fresh stream.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual bool next() = 0;  // false at the end of the stream
    virtual const Record& current() const = 0;
};

// Plain rows (a query result, a list) pulled one at a time, fields by position.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool next() = 0;
    virtual QStringList fieldNames() const = 0;
    virtual QVariant value(int index) const = 0;
};

}  // namespace report_engine
