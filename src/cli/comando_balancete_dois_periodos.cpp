/*
 * Two commands share executa and differ by ModoDoisPeriodos. The balancete mode accepts and reads
 * the account range and --simular-fechamento; the comparative balance sheet does neither. Both
 * read two years and validate the filter, then log in and check the print right of their menu
 * item. They then export to the --saida path and print it.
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
#include "reports/relatorio_balancete_dois_periodos.h"
#include "reports/rotulo_centros.h"

namespace cli {

namespace {

// Both two-year reports: read the filter, check the right of the menu item, write the file.
int executa(Contexto& ctx, reports::ModoDoisPeriodos modo) {
    const bool balancete = modo == reports::ModoDoisPeriodos::Balancete;
    // These options are common to both modes; the balancete mode adds to both lists before
    // aceitaSo sees them.
    QStringList comValor{QStringLiteral("--ano1"), QStringLiteral("--ano2"), QStringLiteral("--grau"),
                         QStringLiteral("--centros"), QStringLiteral("--pagina-inicial"), QStringLiteral("--saida")};
    QStringList semValor;
    if (balancete) {
        comValor << QStringLiteral("--conta-de") << QStringLiteral("--conta-ate");
        semValor << QStringLiteral("--simular-fechamento");
    }
    aceitaSo(ctx, comValor, semValor);
    reports::FiltroDoisPeriodos f;
    f.modo = modo;
    f.ano1 = anoObrigatorio(ctx, QStringLiteral("--ano1"));
    f.ano2 = anoObrigatorio(ctx, QStringLiteral("--ano2"));
    f.grau = grauVariantesDe(ctx, reports::GrauDoisPeriodos::Todos);
    f.centros = centrosDe(ctx);
    f.paginaInicial = paginaInicialDe(ctx);
    // In the comparative mode, contaDe, contaAte and simularFechamento keep the defaults of
    // FiltroDoisPeriodos.
    if (balancete) {
        f.contaDe = contaDe(ctx, QStringLiteral("--conta-de"));
        f.contaAte = contaDe(ctx, QStringLiteral("--conta-ate"));
        f.simularFechamento = ctx.temOpcao(QStringLiteral("--simular-fechamento"));
    }
    const QString saida = saidaObrigatoria(ctx);
    if (QString erro = reports::validaFiltroDoisPeriodos(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    // The right checked depends on the mode, so a user may print one of the two reports and be
    // refused the other.
    confereDireito(ctx, balancete ? QStringLiteral("Balancete 2 Periodos") : QStringLiteral("Balanço Patrimonial Comparado"),
                   Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // Unlike the one-period balancete, no account mask is passed to the builder; par is used only
    // by the report.
    const reports::BalanceteDoisPeriodos b = reports::montaBalanceteDoisPeriodos(contabil, f);
    report_engine::exportReport(reports::relatorioBalanceteDoisPeriodos(b, par, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                                        reports::rotuloCentros(contabil, f.centros)),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

// "Balancete de Verificação 2 Periodos" of two calendar years to PDF, XLSX or CSV.
int comandoBalanceteDoisPeriodos(Contexto& ctx) { return executa(ctx, reports::ModoDoisPeriodos::Balancete); }

// "Balanço Patrimonial Comparado" of two calendar years to PDF, XLSX or CSV.
int comandoBalancoComparado(Contexto& ctx) { return executa(ctx, reports::ModoDoisPeriodos::BalancoComparado); }

}  // namespace cli
