#pragma once

#include <QVariant>

class QWidget;

// How a field's value goes in and out of the widget bound to it ("w_" + column): line edits
// (masked ones by their stored value), multi-line texts, combos, check boxes ("S"/"N"),
// number and date inputs. Empty text is NULL.
namespace ui::vinculo {

// A line edit with this property set to true holds a date typed "dd/mm/yyyy" (blank is NULL).
inline constexpr const char* kPropriedadeData = "campoData";

QVariant le(const QWidget* widget);
void escreve(QWidget* widget, const QVariant& valor);
// Open for typing, or read only (shown but not editable).
void defineEditavel(QWidget* widget, bool editavel);

}  // namespace ui::vinculo
