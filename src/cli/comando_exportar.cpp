/*
 * Implements "exportar lancamentos" and "exportar plano", which write the postings of a period or
 * the chart of accounts to a text file through the exports module. Both check their options before
 * login and pass segue as the progress callback. Each turns exports::FalhaExportacao into Falha,
 * and on success conclui prints the written-file message and the line count.
 */
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/opcoes_livros.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/mascara_contabil.h"
#include "data/session/parametros.h"
#include "exports/arquivo_texto.h"
#include "exports/exportacao_lancamentos.h"
#include "exports/exportacao_plano.h"

namespace cli {

namespace {

QString saidaDe(const Contexto& ctx) {
    const auto saida = ctx.opcao(QStringLiteral("--saida"));
    // A value made only of spaces is rejected, but an accepted value is returned untrimmed.
    if (!saida || saida->trimmed().isEmpty()) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ."));
    return *saida;
}

// A termination request stops the file between rows: the file keeps what it held before.
bool segue(qint64, qint64) {
    // Both counters are ignored; a termination request leaves by throwing Interrompido, and
    // otherwise the export always continues.
    if (encerramento::pedido()) throw Interrompido();
    return true;
}

int conclui(const exports::ResultadoExportacao& r) {
    // Carriage returns in the message are turned into spaces before printing.
    std::printf("%s\n", exports::mensagemGravado(r.arquivo).replace(u'\r', u' ').toUtf8().constData());
    std::printf("Linhas: %lld\n", static_cast<long long>(r.linhas));
    return 0;
}

// "exportar lancamentos": the postings of the period in the chosen layout. Exporting is open
// to every logged-in user, like its menu item.
int lancamentos(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--layout"), QStringLiteral("--saida")},
             {QStringLiteral("--transferencia")}, 1);
    exports::FiltroExportacao f;
    f.inicial = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.final_ = dataObrigatoria(ctx, QStringLiteral("--ate"));
    // Trimmed and lowercased, so " TOTVS " is accepted as totvs.
    const QString layout = ctx.opcao(QStringLiteral("--layout")).value_or(QString()).trimmed().toLower();
    if (layout == u"padrao")
        f.layout = exports::Layout::Padrao;
    else if (layout == u"totvs")
        f.layout = exports::Layout::Totvs;
    else
        throw Falha(QStringLiteral("Informe --layout padrao ou --layout totvs."));
    f.transferencia = ctx.temOpcao(QStringLiteral("--transferencia"));
    if (f.transferencia && f.layout != exports::Layout::Totvs)
        throw Falha(QStringLiteral("--transferencia vale só para o layout totvs."));
    // validaFiltro returns an empty string when the filter is valid.
    if (const QString erro = exports::validaFiltro(f); !erro.isEmpty()) throw Falha(erro);
    const QString saida = saidaDe(ctx);
    ctx.login();
    // The account mask comes from the CONTABIL system parameter "mascaracontabil" on Fatura, so it
    // can only be read after login.
    const auto mascara = data::MascaraContabil::deTexto(
        data::LerParametroSistema(ctx.sgbd().Fatura(), QStringLiteral("CONTABIL"), QStringLiteral("mascaracontabil")));
    try {
        return conclui(exports::exportaLancamentos(ctx.sgbd().Contabil(), f, mascara, saida, segue));
    } catch (const exports::FalhaExportacao& e) {
        throw Falha(e.mensagem());
    }
}

// "exportar plano": the chart of accounts.
int plano(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--saida")}, {}, 1);
    const QString saida = saidaDe(ctx);
    ctx.login();
    try {
        return conclui(exports::exportaPlano(ctx.sgbd().Contabil(), saida, segue));
    } catch (const exports::FalhaExportacao& e) {
        throw Falha(e.mensagem());
    }
}

}  // namespace

int comandoExportar(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    // Any other subcommand, including none, ends in Falha naming it.
    if (sub == QLatin1String("lancamentos")) return lancamentos(ctx);
    if (sub == QLatin1String("plano")) return plano(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: exportar %1 (use: exportar lancamentos ... | exportar plano "
                               "--saida ARQ)")
                    .arg(sub));
}

}  // namespace cli
