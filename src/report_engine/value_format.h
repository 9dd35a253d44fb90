#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "data/money/money.h"
#include "report_engine/element.h"

namespace report_engine {

// The text a value prints as, in the Brazilian forms the whole system uses.
QString formatValue(const QVariant& value, ValueFormat format);

// The value as Money when it holds an amount (Money, or a number taken as an amount).
std::optional<money::Money> moneyOf(const QVariant& value);

}  // namespace report_engine
