#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// Optional values on their way to and from the database: an empty optional is SQL NULL.
// Where a form keeps "no value" as empty text or an invalid date, nonEmpty() and validDate()
// say so once, and Statement::bind(name, std::optional<T>) writes the NULL.
namespace fb {

inline std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

inline std::optional<QDate> validDate(const QDate& date) {
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The value, or a null QVariant (NULL) when there is none.
template <typename T>
QVariant toVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

}  // namespace fb
