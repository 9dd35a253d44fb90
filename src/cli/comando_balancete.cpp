/*
 * Turns the trial-balance options into a FiltroBalancete and validates it. Then it logs in, checks
 * the print right of a menu item and exports the report to the --saida path, which is echoed on
 * stdout. The two commands differ only in which menu item's right is required.
 */
#include <cstdio>
#include <stdexcept>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "report_engine/report_export.h"
#include "reports/balancete.h"
#include "reports/relatorio_balancete.h"
#include "reports/rotulo_centros.h"

namespace cli {

namespace {

// "Balancete de Verificação" of a period to PDF, XLSX or CSV, under the print right of the
// menu item `modulo`.
int balanceteDoModulo(Contexto& ctx, const QString& modulo) {
    aceitaSo(ctx,
             {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--grau"), QStringLiteral("--conta-de"),
              QStringLiteral("--conta-ate"), QStringLiteral("--centros"), QStringLiteral("--pagina-inicial"),
              QStringLiteral("--saida")},
             {QStringLiteral("--simular-fechamento"), QStringLiteral("--sem-movimento")});
    reports::FiltroBalancete f;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    f.grau = grauDe(ctx);
    f.contaDe = contaDe(ctx, QStringLiteral("--conta-de"));
    f.contaAte = contaDe(ctx, QStringLiteral("--conta-ate"));
    f.paginaInicial = paginaInicialDe(ctx);
    f.simularFechamento = ctx.temOpcao(QStringLiteral("--simular-fechamento"));
    f.mostrarSemMovimento = ctx.temOpcao(QStringLiteral("--sem-movimento"));
    const QString saida = saidaObrigatoria(ctx);
    // Validation runs before login, so an invalid filter fails without a password prompt.
    if (QString erro = reports::validaFiltroBalancete(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    // The right is checked against the module passed in, so the same report can be allowed under
    // one menu item and refused under the other.
    confereDireito(ctx, modulo, Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // The account mask from the book parameters is used to build the balance, and the same par is
    // passed to the report as well.
    const reports::Balancete b = reports::montaBalancete(contabil, f, par.mascara());
    report_engine::exportReport(reports::relatorioBalancete(b, par, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                    reports::rotuloCentros(contabil, f.centros)),
                         saida);
    // Only the output path goes to stdout, so a calling script can capture it.
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

int comandoBalancete(Contexto& ctx) { return balanceteDoModulo(ctx, QStringLiteral("Balancete Mensal")); }

// "Demonstrativo de cotas": the trial balance its window produces.
int comandoCotas(Contexto& ctx) { return balanceteDoModulo(ctx, QStringLiteral("Demonstrativo de cotas")); }

}  // namespace cli
