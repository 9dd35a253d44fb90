/*
 * Produces the "Livro Razão" for a period. Options become a FiltroRazao that is validated before
 * login; then the print right is checked and fonteRazao returns a factory that opens the ledger
 * rows. The output file's suffix picks the writer: .xlsx goes to the spreadsheet writer together
 * with finance documents, and any other suffix goes to the report exporter. The written path is
 * then printed on stdout.
 */
#include <QFileInfo>
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "report_engine/report_export.h"
#include "reports/planilha_razao.h"
#include "reports/razao.h"
#include "reports/relatorio_razao.h"
#include "reports/rotulo_centros.h"

namespace cli {

// "Livro Razão" of a period to PDF or CSV; .xlsx gives the ledger's spreadsheet.
int comandoRazao(Contexto& ctx) {
    aceitaSo(ctx,
             {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--conta-de"), QStringLiteral("--conta-ate"),
              QStringLiteral("--centros"), QStringLiteral("--pagina-inicial"), QStringLiteral("--saida")},
             {QStringLiteral("--sem-movimento"), QStringLiteral("--destacar-importados"),
              QStringLiteral("--sem-numero")});
    reports::FiltroRazao f;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    f.centros = centrosDe(ctx);
    f.contaDe = contaDe(ctx, QStringLiteral("--conta-de"));
    f.contaAte = contaDe(ctx, QStringLiteral("--conta-ate"));
    f.paginaInicial = paginaInicialDe(ctx);
    f.mostrarSemMovimento = ctx.temOpcao(QStringLiteral("--sem-movimento"));
    f.destacarImportados = ctx.temOpcao(QStringLiteral("--destacar-importados"));
    // Numbering is on by default; --sem-numero turns it off.
    f.numerar = !ctx.temOpcao(QStringLiteral("--sem-numero"));
    const QString saida = saidaObrigatoria(ctx);
    if (QString erro = reports::validaFiltroRazao(f); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Livro Razão"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    fb::Attachment& contabil = ctx.sgbd().Contabil();
    const reports::ParametrosLivros par = reports::lerParametrosLivros(fatura);
    // abre is a factory, not the rows. The spreadsheet branch calls it once itself, while the
    // report branch hands it to relatorioRazao, which opens the source when it needs it.
    auto abre = reports::fonteRazao(contabil, f, par.mascara());
    if (QFileInfo(saida).suffix().toLower() == u"xlsx") {
        // The finance columns come from the finance database when the configuration has one.
        fb::Attachment* financeiro = nullptr;
        // Any std::exception from Financeiro() is taken as "no finance database". The spreadsheet
        // is still written, with SemFinanceiro supplying the finance columns.
        try {
            financeiro = &ctx.sgbd().Financeiro();
        } catch (const std::exception&) {
        }
        std::unique_ptr<reports::DocumentosFinanceiros> documentos;
        if (financeiro) documentos = std::make_unique<reports::DocumentosDoFinanceiro>(*financeiro);
        else documentos = std::make_unique<reports::SemFinanceiro>();
        auto fonte = abre();
        reports::gravaPlanilhaRazao(*fonte, saida, *documentos);
    } else {
        report_engine::exportReport(reports::relatorioRazao(abre, f, par, admin::quadroDaEmpresa(fatura, 1, u.codigo),
                                                    reports::rotuloCentros(contabil, f.centros)),
                             saida);
    }
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace cli
