/*
 * Runs the "plano" command for the chart of accounts. importar reads a CSV and imports it into the
 * ledger database, using the account mask from the CONTABIL system parameters. listar writes the
 * chart listing to the --saida file, with the order, account range and zebra striping taken from
 * options and parameters.
 */
#include <cstdio>

#include "admin/lista_plano_contas.h"
#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/session/parametros.h"
#include "data/connection/sgbd.h"
#include "data/mascara_contabil.h"
#include "imports/importacao_plano.h"
#include "imports/leitor_csv.h"

namespace cli {

namespace {

// The mask comes from the "mascaracontabil" parameter of the CONTABIL system in the billing
// database.
data::MascaraContabil mascaraDoPlano(Contexto& ctx) {
    return data::MascaraContabil::deTexto(
        data::LerParametroSistema(ctx.sgbd().Fatura(), QStringLiteral("CONTABIL"), QStringLiteral("mascaracontabil")));
}

// The file must be the argument right after the sub-command; an option in that place shows the
// usage text.
QString argumentoDoArquivo(Contexto& ctx, const QString& uso) {
    const QStringList& args = ctx.argumentos();
    if (args.size() < 2 || args.at(1).startsWith(QStringLiteral("--"))) throw Falha(uso);
    return args.at(1);
}

int importarPlano(Contexto& ctx) {
    const QString arquivo = argumentoDoArquivo(ctx, QStringLiteral("Informe o arquivo: plano importar ARQ.csv"));
    // The CSV is read before login, so an unreadable file fails without signing in.
    const imports::TabelaCsv tabela = imports::TabelaCsv::leArquivo(arquivo);
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Plano de Contas"), Direito::Incluir);
    const auto r = imports::importaPlano(ctx.sgbd().Contabil(), tabela, mascaraDoPlano(ctx), u.codigo);
    // Warnings are printed but leave the exit code at 0.
    for (const QString& aviso : r.avisos) std::printf("Aviso: %s\n", aviso.toUtf8().constData());
    std::printf("%d contas importadas.\n", r.incluidas);
    return 0;
}

admin::OrdemPlano ordemDaOpcao(const std::optional<QString>& texto) {
    // Without --ordem, or with "contabil", the accounting order is used.
    if (!texto || *texto == u"contabil") return admin::OrdemPlano::Contabil;
    if (*texto == u"alfabetica") return admin::OrdemPlano::Alfabetica;
    if (*texto == u"resumido") return admin::OrdemPlano::CodResumido;
    throw Falha(QStringLiteral("Ordenação desconhecida: %1 (use alfabetica, resumido ou contabil).").arg(*texto));
}

int listarPlano(Contexto& ctx) {
    auto saida = ctx.opcao(QStringLiteral("--saida"));
    if (!saida) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ (.pdf, .csv, .xlsx ou .rtf)."));
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Listagem do Plano de Contas"), Direito::Imprimir);
    const data::MascaraContabil mascara = mascaraDoPlano(ctx);
    admin::FiltroPlano filtro;
    filtro.ordem = ordemDaOpcao(ctx.opcao(QStringLiteral("--ordem")));
    // Both range ends are passed through somenteDigitos before use.
    if (auto de = ctx.opcao(QStringLiteral("--de"))) filtro.contaInicial = data::MascaraContabil::somenteDigitos(*de);
    // A short final code closes its whole subtree ("2" lists group 2 to the end).
    if (auto ate = ctx.opcao(QStringLiteral("--ate"))) filtro.contaFinal = mascara.fimDaFaixa(data::MascaraContabil::somenteDigitos(*ate));
    // Striping stays on unless the parameter, trimmed and upper-cased, is "N"; for example " n "
    // turns it off, while an empty value keeps it on.
    filtro.zebrado = data::LerParametroSistema(ctx.sgbd().Fatura(), QStringLiteral("CONTABIL"),
                                                QStringLiteral("RelatorioZebrado")).trimmed().toUpper() != u"N";
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    admin::gravaListaPlanoContas(ctx.sgbd().Contabil(), mascara, filtro, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                 *saida);
    std::printf("%s\n", saida->toUtf8().constData());
    return 0;
}

}  // namespace

// "plano importar ARQ.csv" and "plano listar --saida ARQ".
int comandoPlano(Contexto& ctx) {
    // Anything other than importar or listar, including no sub-command, shows the usage.
    const QString sub = ctx.argumentos().value(0);
    if (sub == u"importar") return importarPlano(ctx);
    if (sub == u"listar") return listarPlano(ctx);
    throw Falha(QStringLiteral("Use: plano importar ARQ.csv | plano listar --saida ARQ"));
}

}  // namespace cli
