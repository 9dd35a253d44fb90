#pragma once

#include <QString>

namespace cli {

class Contexto;

enum class Direito { Incluir, Alterar, Excluir, Imprimir };

// The command line obeys the same rights as the menu: the logged-in user needs a rights row
// for the module (by the caption its menu item shows) with "S" in the column the command
// uses; the administrator always passes. Throws Falha otherwise.
void confereDireito(Contexto& ctx, const QString& modulo, Direito direito);

}  // namespace cli
