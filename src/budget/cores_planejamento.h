#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace budget {

// How a nature's row of the planning grids is drawn: the background by the length of its code
// (1, 3, 5 characters: shades of grey; 8: white); a type starting with "F" or "-" on yellow,
// with red text for "-".
struct CoresDaLinha {
    QColor fundo;
    QColor texto;
};
CoresDaLinha coresDaLinhaDoPlanejamento(const QString& contas, const QString& tipo);

// "Janeiro" … "Dezembro".
const QStringList& mesesDoAno();
// The year lists: next year, this year and the ten years before.
QList<int> anosDoPlanejamento(int anoAtual);

}  // namespace budget
