#pragma once

#include <QDate>
#include <QStringList>

// Named date intervals of the "Intervalo" combo of the report filters.
namespace data {

// Items of the combo, in index order.
const QStringList& ItensIntervalo();

// Start and end of the interval `indice` counted from `hoje` (the workstation's date).
// An index outside the combo gives `hoje`.
QDate InicioIntervalo(int indice, const QDate& hoje = QDate::currentDate());
QDate FimIntervalo(int indice, const QDate& hoje = QDate::currentDate());

}  // namespace data
