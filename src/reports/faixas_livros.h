#pragma once

#include <QColor>
#include <QDate>
#include <QString>

#include "report_engine/band.h"

namespace reports {

// The line under the books' headers: "Data Inicial:", "Data Final:" and "Centro de Custo:".
report_engine::Band faixaPeriodo(double largura, const QDate& de, const QDate& ate, const QString& centros);

// A column caption of a column header.
report_engine::Element titulo(double x, double largura, const QString& texto, bool direita = false);

// Grey of the one-character (group) rows.
inline const QColor kCinzaGrupo(240, 240, 240);

}  // namespace reports
