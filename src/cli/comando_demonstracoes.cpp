/*
 * Produces the balance sheet, the income statement and the three-year vertical analysis. The first
 * two share demonstracao: each caller supplies its mode, its menu item and its accepted options.
 * The filter is read and validated, and after login it is adjusted by the company's statement
 * parameters before the trial balance is built and exported. The vertical analysis has its own
 * filter and builder but follows the same order: options, validation, login, right, export, then
 * the path on stdout.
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
#include "reports/analise_vertical.h"
#include "reports/balancete.h"
#include "reports/demonstracoes.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_analise_vertical.h"
#include "reports/relatorio_balancete.h"
#include "reports/rotulo_centros.h"

namespace cli {

namespace {

// The balance sheet or the income statement: the trial balance's rows under the statement's rules.
int demonstracao(Contexto& ctx, reports::ModoBalancete modo, const QString& itemDoMenu, const QStringList& flags,
                 const QStringList& comValor) {
    aceitaSo(ctx, comValor, flags);
    reports::FiltroBalancete f;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    // --grau is read only when the caller accepts it, so the income statement leaves the filter's
    // grau at its default.
    if (comValor.contains(QStringLiteral("--grau"))) f.grau = grauDe(ctx);
    f.paginaInicial = paginaInicialDe(ctx);
    // These three flags are queried for both statements, though comandoBalanco accepts only
    // --sem-movimento among them.
    f.mostrarSemMovimento = ctx.temOpcao(QStringLiteral("--sem-movimento"));
    f.antesEncerramento = ctx.temOpcao(QStringLiteral("--antes-encerramento"));
    f.colunaResultado = ctx.temOpcao(QStringLiteral("--coluna-resultado"));
    f.modo = modo;
    const QString saida = saidaObrigatoria(ctx);
    // Validation sees the filter as the user typed it, before filtroDemonstracao adjusts it after
    // login.
    if (QString erro = reports::validaFiltroBalancete(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, itemDoMenu, Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // The frame is built before the filter is adjusted because its cnpj selects the statement
    // parameters; the same frame is reused for the report.
    const report_engine::PageFrameInfo quadro = admin::quadroDaEmpresa(fatura, 1, u.codigo);
    // The adjusted filter replaces f, so montaBalancete and rotuloCentros both use the adjusted
    // values.
    f = reports::filtroDemonstracao(f, modo, reports::lerParametrosDemonstracao(fatura, quadro.cnpj));
    const reports::Balancete b = reports::montaBalancete(contabil, f, par.mascara());
    report_engine::exportReport(reports::relatorioBalancete(b, par, quadro, reports::rotuloCentros(contabil, f.centros)),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

// "Balanço Patrimonial" of a period to PDF, XLSX or CSV.
int comandoBalanco(Contexto& ctx) {
    return demonstracao(ctx, reports::ModoBalancete::BalancoPatrimonial, QStringLiteral("Balanço Patrimonial"),
                        {QStringLiteral("--sem-movimento")},
                        {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--grau"),
                         QStringLiteral("--centros"), QStringLiteral("--pagina-inicial"), QStringLiteral("--saida")});
}

// "Demonstrativo de Resultado" of a period to PDF, XLSX or CSV.
int comandoDre(Contexto& ctx) {
    return demonstracao(ctx, reports::ModoBalancete::DemonstrativoResultado, QStringLiteral("Demostrativo de Resultado"),
                        {QStringLiteral("--sem-movimento"), QStringLiteral("--antes-encerramento"),
                         QStringLiteral("--coluna-resultado")},
                        {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros"),
                         QStringLiteral("--pagina-inicial"), QStringLiteral("--saida")});
}

// "Analise de Balanço Vertical" of three years to PDF, XLSX or CSV.
int comandoAnaliseVertical(Contexto& ctx) {
    aceitaSo(ctx,
             {QStringLiteral("--ano"), QStringLiteral("--centros"), QStringLiteral("--conta-de"),
              QStringLiteral("--conta-ate"), QStringLiteral("--saida")},
             {QStringLiteral("--sem-movimento"), QStringLiteral("--sem-quebra")});
    reports::FiltroAnaliseVertical f;
    // An absent --ano becomes an empty string, which fails the check below.
    const QString ano = ctx.opcao(QStringLiteral("--ano")).value_or(QString()).trimmed();
    // The year must be exactly four ASCII digits after trimming: "2023" passes, while "23" and
    // "20a3" fail.
    bool ok = ano.size() == 4;
    for (QChar c : ano) ok = ok && c >= u'0' && c <= u'9';
    if (!ok) throw Falha(QStringLiteral("--ano: informe o ano inicial com quatro dígitos (AAAA)."));
    f.anoInicial = ano.toInt();
    f.centros = centrosDe(ctx);
    f.contaDe = contaDe(ctx, QStringLiteral("--conta-de"));
    f.contaAte = contaDe(ctx, QStringLiteral("--conta-ate"));
    f.mostrarSemMovimento = ctx.temOpcao(QStringLiteral("--sem-movimento"));
    // Page breaks are on by default; --sem-quebra turns them off.
    f.quebraPagina = !ctx.temOpcao(QStringLiteral("--sem-quebra"));
    const QString saida = saidaObrigatoria(ctx);
    if (QString erro = reports::validaFiltroAnaliseVertical(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Avaliação Vertical"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // Of the book parameters, only the account mask reaches this report.
    const reports::AnaliseVertical a = reports::montaAnaliseVertical(contabil, f);
    report_engine::exportReport(reports::relatorioAnaliseVertical(a, par.mascara(), admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                                  reports::rotuloCentros(contabil, f.centros)),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace cli
