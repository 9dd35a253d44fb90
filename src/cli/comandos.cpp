#include "cli/comandos.h"

namespace cli {

const std::vector<Comando>& comandos() {
    static const std::vector<Comando> lista = {
        {QStringLiteral("versao"), QStringLiteral("versao"), comandoVersao},
        {QStringLiteral("init"), QStringLiteral("init [--admin-senha-arquivo ARQ]"), comandoInit},
        {QStringLiteral("sessao"), QStringLiteral("sessao"), comandoSessao},
        {QStringLiteral("modulos"), QStringLiteral("modulos --saida ARQ.pdf|.xlsx|.rtf"), comandoModulos},
        {QStringLiteral("lancamentos"), QStringLiteral("lancamentos importar ARQ.xlsx|ARQ.csv [--empresa N]"),
         comandoLancamentos},
    };
    return lista;
}

}  // namespace cli
