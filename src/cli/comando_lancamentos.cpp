/*
 * Runs the "lancamentos" command. importar reads a spreadsheet or CSV of postings and writes it
 * whole, checking for a termination request between postings. listar builds the postings listing
 * report and exports it to the --saida file, or, without --saida, to a temporary CSV whose bytes
 * are copied to the standard output.
 */
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/opcoes_livros.h"
#include "report_engine/report_export.h"
#include "reports/lista_lancamentos.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_lista_lancamentos.h"
#include "reports/rotulo_centros.h"

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "ledger/cadastro_contabil.h"
#include "imports/importacao_planilha.h"

namespace cli {

namespace {

// --empresa is optional and defaults to 1; values such as "0" or "x" are refused.
int empresaDaLinhaDeComando(Contexto& ctx) {
    const auto texto = ctx.opcao(QStringLiteral("--empresa"));
    if (!texto) return 1;
    bool ok = false;
    const int empresa = texto->toInt(&ok);
    if (!ok || empresa < 1) throw Falha(QStringLiteral("Código de empresa inválido: %1").arg(*texto));
    return empresa;
}

// "lancamentos importar ARQ.xlsx|ARQ.csv": the sheet of postings, checked whole and written
// whole, or refused with the list of its bad rows (then nothing is written).
int importarLancamentos(Contexto& ctx) {
    const QStringList& args = ctx.argumentos();
    // The file must be the argument right after the sub-command; an option in that place is
    // refused.
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--")))
        throw Falha(QStringLiteral("Informe o arquivo: lancamentos importar ARQ.xlsx|ARQ.csv"));
    const QString arquivo = args.at(1);
    const int empresa = empresaDaLinhaDeComando(ctx);
    const UsuarioVerificado& u = ctx.login();
    // The postings are written under the import's own rights row, as the import window writes them.
    const data::DireitoAcesso direitos = confereDireito(ctx, QStringLiteral("Importar Planilha Excel"), Direito::Incluir);
    imports::Planilha planilha;
    try {
        // ArquivoInvalido is turned into Falha so it is reported like every other command-line
        // error.
        planilha = imports::leArquivo(arquivo);
    } catch (const imports::ArquivoInvalido& e) {
        throw Falha(e.mensagem());
    }
    // The ledger lock is read for the company chosen with --empresa.
    const auto trava = ledger::leTravaContabil(ctx.sgbd().Fatura(), empresa);
    const auto r = imports::importaPlanilha(ctx.sgbd().Contabil(), planilha,
                                                ledger::AutorGravacao(u.codigo, direitos), trava,
                                                // A termination request stops the sheet between
                                                // postings: its one transaction is rolled back.
                                                [](int, int) {
                                                    if (encerramento::pedido()) throw Interrompido();
                                                });
    // A refused sheet prints its message on the standard error and exits with 1.
    if (!r.gravado) {
        imprime(stderr, r.mensagem());
        return 1;
    }
    imprime(stdout, r.mensagem());
    // Reports the first and last of the posting numbers the import assigned.
    std::printf("Lançamentos gravados: %d (%d partidas), números %d a %d\n", r.lancamentos, r.partidas,
                r.numeros.front(), r.numeros.back());
    return 0;
}

// "lancamentos listar --de DD/MM/AAAA --ate DD/MM/AAAA [--centros N,N] [--sem-agrupar]
// [--saida ARQ.pdf|.csv|.xlsx]": the posting listing; without --saida its CSV goes to the
// standard output.
int listarLancamentos(Contexto& ctx) {
    // Accepts only these options and the --sem-agrupar flag.
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros"), QStringLiteral("--saida")},
             {QStringLiteral("--sem-agrupar")}, 1);
    reports::FiltroListaLancamentos f;
    f.inicial = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.final_ = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    f.agrupar = !ctx.temOpcao(QStringLiteral("--sem-agrupar"));
    // Whether --saida was given decides the output path; saidaObrigatoria then reads and checks
    // its value.
    const bool paraArquivo = ctx.opcao(QStringLiteral("--saida")).has_value();
    const QString saidaPedida = paraArquivo ? saidaObrigatoria(ctx) : QString();
    // A non-empty string is the validation error; it is raised before login.
    if (QString erro = reports::validaFiltroListaLancamentos(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Listagem de Lançamentos"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    // The billing parameters provide the account mask used by the listing's data source.
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // The report joins the data source, the filter, the header of company 1 and the label of the
    // chosen centres.
    const report_engine::Report rel = reports::relatorioListaLancamentos(
        reports::fonteListaLancamentos(contabil, f, par.mascara()), f, admin::quadroDaEmpresa(fatura, 1, u.codigo),
        reports::rotuloCentros(contabil, f.centros));
    if (paraArquivo) {
        report_engine::exportReport(rel, saidaPedida);
        std::printf("%s\n", saidaPedida.toUtf8().constData());
        return 0;
    }
    // QTemporaryDir deletes itself and the CSV when it goes out of scope at return.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("listagem.csv"));
    report_engine::exportReport(rel, csv);
    QFile arquivo(csv);
    if (!arquivo.open(QIODevice::ReadOnly)) throw Falha(QStringLiteral("Não foi possível ler a listagem gerada."));
    const QByteArray texto = arquivo.readAll();
    // The bytes are copied unchanged, so the standard output gets exactly the CSV the exporter
    // wrote.
    std::fwrite(texto.constData(), 1, static_cast<size_t>(texto.size()), stdout);
    return 0;
}

}  // namespace

// A missing sub-command becomes an empty string and reaches the usage error.
int comandoLancamentos(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("importar")) return importarLancamentos(ctx);
    if (sub == QLatin1String("listar")) return listarLancamentos(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: lancamentos %1 (use: lancamentos importar ARQ | lancamentos "
                               "listar --de DD/MM/AAAA --ate DD/MM/AAAA)").arg(sub));
}

}  // namespace cli
