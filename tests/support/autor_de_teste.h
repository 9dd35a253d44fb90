#pragma once

#include "data/lancamentos/autor_gravacao.h"

namespace testing_support {

// A posting author holding every right in the posting module, for tests about something else.
inline lancamentos::AutorGravacao autorComTodosOsDireitos(int usuario) {
    return {usuario, sessao::DireitoAcesso{0, usuario, lancamentos::kModuloLancamentos, "S", "S", "S", "S", {}}};
}

}  // namespace testing_support
