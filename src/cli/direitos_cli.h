#pragma once

#include <QString>

#include "data/session/direito_acesso.h"

namespace cli {

class Contexto;

// Acesso: only the rights row the menu needs to open the module.
enum class Direito { Acesso, Incluir, Alterar, Excluir, Imprimir };

// The command line obeys the same rights as the menu: the logged-in user needs a rights row
// for the module (by the caption its menu item shows) with "S" in the column the command
// uses; the administrator always passes. Logs in first. Returns the row (the administrator's:
// everything); throws Falha otherwise.
data::DireitoAcesso confereDireito(Contexto& ctx, const QString& modulo, Direito direito);

}  // namespace cli
