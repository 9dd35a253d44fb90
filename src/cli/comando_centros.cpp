/*
 * Imports cost centres from a CSV file into the Contabil database and prints how many were
 * imported.
 */
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/connection/sgbd.h"
#include "imports/importacao_centros.h"
#include "imports/leitor_csv.h"

namespace cli {

// "centros importar ARQ.csv": the cost centres of a ";"-separated file, all or none.
int comandoCentros(Contexto& ctx) {
    const QStringList& args = ctx.argumentos();
    // The file must be the second argument and must not look like an option, so "centros importar
    // --x" gives the usage.
    if (args.value(0) != u"importar" || args.size() < 2 || args.at(1).startsWith(QStringLiteral("--")))
        throw Falha(QStringLiteral("Use: centros importar ARQ.csv"));
    // The file is read before the login and the Incluir right check.
    const imports::TabelaCsv tabela = imports::TabelaCsv::leArquivo(args.at(1));
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Centro de Custos"), Direito::Incluir);
    const int n = imports::importaCentros(ctx.sgbd().Contabil(), tabela, u.codigo);
    std::printf("%d centros de custo importados.\n", n);
    return 0;
}

}  // namespace cli
