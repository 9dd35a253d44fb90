#pragma once

#include <QString>

class QDateEdit;
class QWidget;

namespace ui {

// A date input as every window shows it: today, "dd/MM/yyyy", with the calendar popup.
QDateEdit* novoCampoData(const QString& nome, QWidget* pai);

}  // namespace ui
