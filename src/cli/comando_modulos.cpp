/*
 * Runs the "modulos" command: after login and the print right, it renders the module catalogue
 * listing to the --saida file under the header of company 1 and prints the file's path.
 */
#include <cstdio>

#include "admin/module_catalogue_listing.h"
#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/connection/sgbd.h"

namespace cli {

// "Listagem de Modulos do Sistema" written to a PDF, XLSX or RTF file.
int comandoModulos(Contexto& ctx) {
    auto saida = ctx.opcao(QStringLiteral("--saida"));
    // --saida is checked before login, so a missing file name fails without signing in.
    if (!saida) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ (.pdf, .xlsx ou .rtf)."));
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Listagem de Modulos do Sistema"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    admin::renderModuleCatalogueListing(fatura, admin::quadroDaEmpresa(fatura, 1, u.codigo), *saida);
    std::printf("%s\n", saida->toUtf8().constData());
    return 0;
}

}  // namespace cli
