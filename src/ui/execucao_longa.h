#pragma once

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

namespace ui {

// Runs long work (a report's data, an import, a file) off the GUI thread while a progress
// window with a "Cancelar" button keeps the program responsive. The work polls `cancelado`
// and stops early when it is set. An exception of the work is raised again here, on the GUI
// thread. Returns false when the user cancelled.
bool ExecutaComProgresso(QWidget* pai, const QString& texto,
                         const std::function<void(const std::atomic_bool& cancelado)>& trabalho);

}  // namespace ui
