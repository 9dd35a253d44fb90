/*
 * Exports the logged-in user's sent or received internal mail for a period. The subcommand chooses
 * the list, and the user's own code is passed, so no other mailbox can be named.
 */
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "messaging/relatorios_correio.h"
#include "report_engine/report_export.h"

namespace cli {

// "correio enviados|recebidos": the logged-in user's own internal-mail list of a period, as
// the personal-data window prints it; nobody else's messages can be asked for.
int comandoCorreio(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    // The subcommand is checked before the options, so a wrong subcommand shows the usage first.
    if (sub != u"enviados" && sub != u"recebidos")
        throw Falha(QStringLiteral("Use: correio enviados|recebidos --de DD/MM/AAAA --ate DD/MM/AAAA --saida ARQ"));
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--saida")}, {}, 1);
    const QDate de = dataObrigatoria(ctx, QStringLiteral("--de"));
    const QDate ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    if (de > ate) throw Falha(QStringLiteral("A data inicial é posterior à data final."));
    const QString saida = saidaObrigatoria(ctx);
    // Only login is required; no menu right is checked.
    const UsuarioVerificado& u = ctx.login();
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    // The company frame is built once and passed to whichever list is chosen.
    const auto quadro = admin::quadroDaEmpresa(fatura, 1, u.codigo);
    report_engine::exportReport(sub == u"enviados" ? messaging::listaEnviados(fatura, u.codigo, de, ate, quadro)
                                                   : messaging::listaRecebidos(fatura, u.codigo, de, ate, quadro),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace cli
