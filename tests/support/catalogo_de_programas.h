#pragma once

#include <QStringList>

namespace fb { class Attachment; }

namespace testing_support {

// The module catalogue (PROGRAMASCONTABIL) as "PROGRAMA|H|V|SUBMENU|RELATORIO" lines, in menu
// order, for comparing with what a test expects.
QStringList programasDoCatalogo(fb::Attachment& fatura);

}  // namespace testing_support
