/*
 * Turns a report value into its printed text according to a ValueFormat, and pulls a Money amount
 * out of a variant. formatValue dispatches on the format: Auto defers to autoFormat, which picks a
 * form from the variant's own type, while Money and MoneyDC go through moneyOf and fall back to
 * the variant's plain text when no amount can be made. An invalid or null value prints as an empty
 * string under every format.
 */
#include "report_engine/value_format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "data/money/money.h"

namespace report_engine {

std::optional<money::Money> moneyOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.metaType() == QMetaType::fromType<money::Money>()) return value.value<money::Money>();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // tryFromDouble returns an optional, and its empty result passes through unchanged, so a
        // double it rejects gives no amount.
        return money::Money::tryFromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        qint64 cents = 0;
        // Integers count as whole units and are scaled to cents, so 12 becomes 1200 cents. A
        // product that overflows qint64 gives no amount instead of a wrapped one.
        if (__builtin_mul_overflow(value.toLongLong(), qint64{100}, &cents)) return std::nullopt;
        return money::Money::fromCents(cents);
    }
    case QMetaType::QString:
        return money::Money::parse(value.toString());
    default:
        return std::nullopt;
    }
}

namespace {

QString autoFormat(const QVariant& value) {
    // Money is a custom metatype that the typeId cases below cannot match, so it is tested first.
    if (value.metaType() == QMetaType::fromType<money::Money>()) return value.value<money::Money>().format();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Under Auto, a double prints as an amount whenever Money accepts it, and as the variant's
        // own text otherwise.
        if (const auto m = money::Money::tryFromDouble(value.toDouble())) return m->format();
        return value.toString();
    default:
        return value.toString();
    }
}

}  // namespace

QString formatValue(const QVariant& value, ValueFormat format) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (format) {
    case ValueFormat::Auto:
        return autoFormat(value);
    case ValueFormat::Text:
        return value.toString();
    case ValueFormat::Integer:
        return QString::number(value.toLongLong());
    case ValueFormat::Money:
        if (auto m = moneyOf(value)) return m->format();
        return value.toString();
    case ValueFormat::MoneyDC:
        if (auto m = moneyOf(value)) return m->formatDC();
        return value.toString();
    case ValueFormat::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ValueFormat::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case ValueFormat::Time:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    }
    // Reached only when format holds none of the enumerators handled above.
    return value.toString();
}

}  // namespace report_engine
