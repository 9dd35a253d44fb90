#pragma once

#include "ledger/autor_gravacao.h"

namespace testing_support {

// A posting author holding every right in the posting module, for tests about something else.
inline ledger::AutorGravacao autorComTodosOsDireitos(int usuario) {
    return {usuario, data::DireitoAcesso{0, usuario, ledger::kModuloLancamentos, "S", "S", "S", "S", {}}};
}

}  // namespace testing_support
