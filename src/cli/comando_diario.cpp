/*
 * Exports the journal book for a period. The options become a FiltroDiario, which is validated
 * before login. Then the print right of "Livro Diario" is checked, and the journal source is built
 * with the company city and the account mask.
 */
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "report_engine/report_export.h"
#include "reports/diario.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_diario.h"
#include "reports/rotulo_centros.h"
#include "reports/termo.h"

namespace cli {

// Gives 1 when --livro is absent. A value that is not a whole number, or is outside 1..999, is a
// Falha quoting the text as typed.
int numeroDoLivro(const Contexto& ctx) {
    auto texto = ctx.opcao(QStringLiteral("--livro"));
    if (!texto) return 1;
    bool ok = false;
    const int n = texto->trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 999) throw Falha(QStringLiteral("Número do livro inválido: %1 (de 1 a 999).").arg(*texto));
    return n;
}

// "Livro Diário" of a period to PDF, XLSX or CSV.
int comandoDiario(Contexto& ctx) {
    aceitaSo(ctx,
             {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros"),
              QStringLiteral("--pagina-inicial"), QStringLiteral("--livro"), QStringLiteral("--saida")},
             {QStringLiteral("--sem-agrupar"), QStringLiteral("--sem-numero")});
    reports::FiltroDiario f;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    f.paginaInicial = paginaInicialDe(ctx);
    // Zero-padded to three digits: --livro 7 gives "007", and the default gives "001".
    f.numeroLivro = QStringLiteral("%1").arg(numeroDoLivro(ctx), 3, 10, QChar(u'0'));
    // Grouping and numbering are on unless --sem-agrupar or --sem-numero turns them off.
    f.agrupar = !ctx.temOpcao(QStringLiteral("--sem-agrupar"));
    f.numerar = !ctx.temOpcao(QStringLiteral("--sem-numero"));
    const QString saida = saidaObrigatoria(ctx);
    if (QString erro = reports::validaFiltroDiario(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Livro Diario"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // The city from the company's term data is handed to fonteDiario along with the account mask.
    const QString cidade = reports::leEmpresaTermo(fatura, 1).cidade;
    report_engine::exportReport(reports::relatorioDiario(reports::fonteDiario(contabil, f, cidade, par.mascara()), f,
                                                 admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                 reports::rotuloCentros(contabil, f.centros)),
                         saida);
    // The path is printed only after the export has returned.
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace cli
