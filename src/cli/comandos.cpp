#include "cli/comandos.h"

namespace cli {

const std::vector<Comando>& comandos() {
    static const std::vector<Comando> lista = {
        {QStringLiteral("versao"), QStringLiteral("versao"), comandoVersao},
        {QStringLiteral("init"), QStringLiteral("init [--admin-senha-arquivo ARQ]"), comandoInit},
        {QStringLiteral("sessao"), QStringLiteral("sessao"), comandoSessao},
    };
    return lista;
}

}  // namespace cli
