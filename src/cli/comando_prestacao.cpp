/*
 * Runs the "prestacao" command. The first argument picks either the budget proposal or one of the
 * budget statements from reports::membrosOrcamento(). Both paths turn every option into a filter
 * and check it, then log in, check the print right, read the book parameters from the billing
 * database and build the data from the accounting database. They then export the result to the
 * --saida file and print that path on stdout. Options are checked and the filter is validated
 * before ctx.login(), so malformed input fails before any login or rights check.
 */
#include <QStringList>
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/opcoes_variantes.h"
#include "data/connection/sgbd.h"
#include "report_engine/report_export.h"
#include "reports/demonstrativo_orcamento.h"
#include "reports/relatorio_demonstrativo_orcamento.h"
#include "reports/rotulo_centros.h"

namespace cli {

namespace {

// Converts through int in both directions, so it holds only while GrauOrcamento and
// GrauDoisPeriodos give each level the same number. padrao is passed on as grauVariantesDe's
// default.
reports::GrauOrcamento grauPrestacao(const Contexto& ctx, reports::GrauOrcamento padrao) {
    const auto g = grauVariantesDe(ctx, static_cast<reports::GrauDoisPeriodos>(static_cast<int>(padrao)));
    return static_cast<reports::GrauOrcamento>(static_cast<int>(g));
}

// Builds the name list shown in the usage error. For example, members "a" and "b" give
// "a|b|proposta". "proposta" is appended by hand because it is handled apart from the members.
QString nomesDosDemonstrativos() {
    QStringList nomes;
    for (const reports::MembroOrcamento& m : reports::membrosOrcamento()) nomes << m.comando;
    return nomes.join(u'|') + QStringLiteral("|proposta");
}

int demonstrativo(Contexto& ctx, reports::DemonstrativoOrcamento tipo) {
    const reports::MembroOrcamento& m = reports::membroOrcamento(tipo);
    QStringList comValor{QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros"),
                         QStringLiteral("--pagina-inicial"), QStringLiteral("--saida")};
    if (!m.analitico) comValor << QStringLiteral("--grau");
    aceitaSo(ctx, comValor, {QStringLiteral("--sem-quebra"), QStringLiteral("--zebrar"), QStringLiteral("--sem-assinaturas")},
             1);
    reports::FiltroOrcamento f;
    f.tipo = tipo;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    f.grau = m.analitico ? reports::GrauOrcamento::Todos : grauPrestacao(ctx, m.grauPadrao);
    f.paginaInicial = paginaInicialDe(ctx);
    // Page breaks and signatures are on unless turned off, while zebra striping is off unless
    // asked for.
    f.quebraPagina = !ctx.temOpcao(QStringLiteral("--sem-quebra"));
    f.zebrar = ctx.temOpcao(QStringLiteral("--zebrar"));
    f.assinaturas = !ctx.temOpcao(QStringLiteral("--sem-assinaturas"));
    const QString saida = saidaObrigatoria(ctx);
    if (QString erro = reports::validaFiltroOrcamento(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    // The right is checked against the member's own menu item, so each statement has its own print
    // permission.
    confereDireito(ctx, m.itemDoMenu, Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    const reports::DemonstrativoOrcamentario d = reports::montaDemonstrativoOrcamento(contabil, f, par.mascara());
    // The centre label is read from the accounting database for the same centres the filter uses,
    // so the heading matches the data.
    report_engine::exportReport(reports::relatorioDemonstrativoOrcamento(d, par, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                                         reports::rotuloCentros(contabil, f.centros)),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

int propostaContabil(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--ano"), QStringLiteral("--grau"), QStringLiteral("--saida")},
             {QStringLiteral("--contas-zeradas"), QStringLiteral("--sem-assinaturas")}, 1);
    reports::FiltroPropostaOrcamento f;
    f.ano = anoObrigatorio(ctx, QStringLiteral("--ano"));
    // The proposal has no date range, only the year from --ano, and its level defaults to
    // GrauOrcamento::Grau4.
    f.grau = grauPrestacao(ctx, reports::GrauOrcamento::Grau4);
    f.contasZeradas = ctx.temOpcao(QStringLiteral("--contas-zeradas"));
    f.assinaturas = !ctx.temOpcao(QStringLiteral("--sem-assinaturas"));
    const QString saida = saidaObrigatoria(ctx);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Proposta Orçamentária"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    const reports::DemonstrativoOrcamentario d = reports::montaPropostaOrcamento(contabil, f, par.mascara());
    report_engine::exportReport(reports::relatorioPropostaOrcamento(d, par, admin::quadroDaEmpresa(fatura, 1, u.codigo)),
                                saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

// The budget-accountability statements ("Relatórios Prestação de Contas") to PDF, XLSX or CSV.
int comandoPrestacao(Contexto& ctx) {
    const QString nome = ctx.argumentos().value(0);
    // "proposta" is tested first because it is not a member. Any other name goes through
    // membroPorComando, and an unknown or missing name ends in the usage error listing every valid
    // name.
    if (nome == u"proposta") return propostaContabil(ctx);
    const auto tipo = reports::membroPorComando(nome);
    if (!tipo) throw Falha(QStringLiteral("Informe o demonstrativo: contabil-cli prestacao %1 ...").arg(nomesDosDemonstrativos()));
    return demonstrativo(ctx, *tipo);
}

}  // namespace cli
