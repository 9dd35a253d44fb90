#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "costs/cost_centre_selection.h"

namespace reports {

// The checks every book's filter shares; each answers the message to show, or "" when fine.

// Both dates given, in order, and at least one cost centre.
QString validaPeriodoECentros(const QDate& de, const QDate& ate, const costs::CostCentreSelection& centros);

// Account codes of digits only, the first not after the last.
QString validaFaixaDeContas(const std::optional<QString>& de, const std::optional<QString>& ate);

}  // namespace reports
