#include "cli/comandos.h"

namespace cli {

const std::vector<Comando>& comandos() {
    static const std::vector<Comando> lista = {
        {QStringLiteral("versao"), QStringLiteral("versao"), comandoVersao},
        {QStringLiteral("init"), QStringLiteral("init [--admin-senha-arquivo ARQ]"), comandoInit},
        {QStringLiteral("sessao"), QStringLiteral("sessao"), comandoSessao},
        {QStringLiteral("modulos"), QStringLiteral("modulos --saida ARQ.pdf|.xlsx|.rtf"), comandoModulos},
        {QStringLiteral("plano"),
         QStringLiteral("plano importar ARQ.csv | plano listar --saida ARQ.pdf|.csv|.xlsx|.rtf [--de CONTA] [--ate CONTA] "
                        "[--ordem alfabetica|resumido|contabil]"),
         comandoPlano},
        {QStringLiteral("centros"), QStringLiteral("centros importar ARQ.csv"), comandoCentros},
    };
    return lista;
}

}  // namespace cli
