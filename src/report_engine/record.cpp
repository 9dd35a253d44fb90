/*
 * Keeps fields as ordered name/value pairs searched linearly, ignoring case. set replaces an
 * existing field's value, keeping its first spelling and position, or appends a new field; value
 * gives a null QVariant for absent names.
 */
#include "report_engine/record.h"

namespace report_engine {

int Record::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].first.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QVariant Record::value(const QString& name) const {
    int i = indexOf(name);
    return i < 0 ? QVariant() : fields_[static_cast<std::size_t>(i)].second;
}

Record& Record::set(const QString& name, const QVariant& value) {
    int i = indexOf(name);
    if (i < 0)
        fields_.emplace_back(name, value);
    else
        fields_[static_cast<std::size_t>(i)].second = value;
    return *this;
}

}  // namespace report_engine
