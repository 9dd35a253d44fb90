#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"

namespace cli {

// Logs in and says who the session belongs to: the quickest check of a configuration.
int comandoSessao(Contexto& ctx) {
    const UsuarioVerificado& u = ctx.login();
    std::printf("Usuário %d - %s\n", u.codigo, u.nome.toUtf8().constData());
    return 0;
}

}  // namespace cli
