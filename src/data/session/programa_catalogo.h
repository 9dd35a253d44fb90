#pragma once

#include <QString>

namespace data {

// One row of the module catalogue PROGRAMASCONTABIL: a module and the position of its item in
// the main menu. Kinds: "F" a window registered from the menu, "P" a permanent entry, "D" a
// window that also needs a fingerprint, empty for third-level items.
struct ProgramaCatalogo {
    QString programa;
    QString relatorio;
    int menuHorizontal = 0;
    int menuVertical = 0;
    int subMenu = -1;
};

}  // namespace data
