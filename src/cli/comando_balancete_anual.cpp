/*
 * Builds a one-year trial balance and exports it, and can also write its text file. Options are
 * read and validated before login. After the print right of "Balancete Anual por Mês" is
 * confirmed, the balance is built once and used for both outputs.
 */
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/opcoes_variantes.h"
#include "data/connection/sgbd.h"
#include "report_engine/report_export.h"
#include "reports/relatorio_balancete_anual.h"
#include "reports/rotulo_centros.h"

namespace cli {

// "Balancete de Verificação" of one calendar year ("Balancete Anual por Mês") to PDF, XLSX or
// CSV; with --texto also its "¬"-separated text file.
int comandoBalanceteAnual(Contexto& ctx) {
    aceitaSo(ctx,
             {QStringLiteral("--ano"), QStringLiteral("--grau"), QStringLiteral("--conta-de"), QStringLiteral("--conta-ate"),
              QStringLiteral("--centros"), QStringLiteral("--pagina-inicial"), QStringLiteral("--texto"),
              QStringLiteral("--saida")},
             {QStringLiteral("--sem-movimento")});
    reports::FiltroBalanceteAnual f;
    f.ano = anoObrigatorio(ctx, QStringLiteral("--ano"));
    f.grau = grauVariantesDe(ctx, reports::GrauDoisPeriodos::Grau5);
    f.centros = centrosDe(ctx);
    f.contaDe = contaDe(ctx, QStringLiteral("--conta-de"));
    f.contaAte = contaDe(ctx, QStringLiteral("--conta-ate"));
    f.paginaInicial = paginaInicialDe(ctx);
    f.mostrarSemMovimento = ctx.temOpcao(QStringLiteral("--sem-movimento"));
    const QString saida = saidaObrigatoria(ctx);
    // --texto is optional but read before login, so giving it without a value fails early.
    const std::optional<QString> texto = ctx.opcao(QStringLiteral("--texto"));
    if (QString erro = reports::validaFiltroBalanceteAnual(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Balancete Anual por Mês"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    const reports::BalanceteAnual a = reports::montaBalanceteAnual(contabil, f, par.mascara());
    report_engine::exportReport(reports::relatorioBalanceteAnual(a, par, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                                 reports::rotuloCentros(contabil, f.centros)),
                                saida);
    // Each written path is printed on its own line: the report first, the text file second.
    std::printf("%s\n", saida.toUtf8().constData());
    if (texto) {
        // The text file is written from the same BalanceteAnual, and only after the report export
        // has returned.
        reports::gravaTextoBalanceteAnual(a, par.mascara(), *texto);
        std::printf("%s\n", texto->toUtf8().constData());
    }
    return 0;
}

}  // namespace cli
