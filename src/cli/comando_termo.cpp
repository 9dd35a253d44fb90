/*
 * Prints the opening or closing term of a journal book to PDF. The first argument picks the term,
 * and the term's name is also the menu item checked for the print right. Book number, page range
 * and date come from the command line and are checked by validaTermo before login. Accountant
 * name, CRC and CPF come from the options when given, else from the CONTABIL system parameters in
 * the billing database. The representative's name and CPF come from the user ini's "main" section,
 * and company 1 supplies the heading and company data.
 */
#include <QFileInfo>
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/session/parametros.h"
#include "data/connection/sgbd.h"
#include "data/ini_file.h"
#include "report_engine/report_export.h"
#include "reports/termo.h"

namespace cli {

int numeroDoLivro(const Contexto& ctx);

namespace {

// Accepts the page only as an integer from 1 to 99999. Surrounding spaces are ignored, so " 12 "
// gives 12.
int paginaObrigatoria(const Contexto& ctx, const QString& opcao) {
    auto texto = ctx.opcao(opcao);
    if (!texto) throw Falha(QStringLiteral("Informe %1 N.").arg(opcao));
    bool ok = false;
    const int p = texto->trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 99999) throw Falha(QStringLiteral("Página inválida em %1: %2").arg(opcao, *texto));
    return p;
}

}  // namespace

// "Termo de Abertura" / "Termo de Encerramento" of a journal book, to PDF.
int comandoTermo(Contexto& ctx) {
    const QStringList& args = ctx.argumentos();
    const QString tipo = args.value(0);
    if (tipo != u"abertura" && tipo != u"encerramento")
        throw Falha(QStringLiteral("Informe o termo: contabil-cli termo abertura|encerramento ..."));
    aceitaSo(ctx,
             {QStringLiteral("--livro"), QStringLiteral("--pagina-inicial"), QStringLiteral("--pagina-final"),
              QStringLiteral("--data"), QStringLiteral("--contador"), QStringLiteral("--crc"), QStringLiteral("--cpf"),
              QStringLiteral("--saida")},
             {}, 1);
    reports::DadosTermo d;
    d.tipo = tipo == u"abertura" ? reports::TipoTermo::Abertura : reports::TipoTermo::Encerramento;
    d.livro = numeroDoLivro(ctx);
    d.primeiraPagina = paginaObrigatoria(ctx, QStringLiteral("--pagina-inicial"));
    d.ultimaPagina = paginaObrigatoria(ctx, QStringLiteral("--pagina-final"));
    // An absent --data leaves d.data empty instead of failing here.
    d.data = ctx.opcao(QStringLiteral("--data")).value_or(QString());
    auto saida = ctx.opcao(QStringLiteral("--saida"));
    if (!saida) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ.pdf."));
    // Only the suffix is checked, and case-insensitively, so "livro.PDF" passes.
    if (QFileInfo(*saida).suffix().toLower() != u"pdf")
        throw Falha(QStringLiteral("Formato de saída não suportado: %1 (use .pdf).").arg(*saida));
    if (QString erro = reports::validaTermo(d); !erro.isEmpty()) throw Falha(erro);

    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, tipo == u"abertura" ? QStringLiteral("Termo de Abertura") : QStringLiteral("Termo de Encerramento"),
                   Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    auto parametro = [&fatura](const char* nome) {
        return data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QString::fromLatin1(nome)).trimmed();
    };
    // Each option overrides its system parameter; the stored parameter value is trimmed, the
    // option's text is not.
    d.contador = ctx.opcao(QStringLiteral("--contador")).value_or(parametro("nomecontador"));
    d.crc = ctx.opcao(QStringLiteral("--crc")).value_or(parametro("crccontador"));
    d.cpfContador = ctx.opcao(QStringLiteral("--cpf")).value_or(parametro("cpfcontador"));
    const data::IniFile& userIni = ctx.sgbd().xUserIni();
    d.representante = userIni.value(QStringLiteral("main"), QStringLiteral("representante"));
    d.cpfRepresentante = userIni.value(QStringLiteral("main"), QStringLiteral("cpf"));
    report_engine::exportReport(reports::relatorioTermo(d, reports::leEmpresaTermo(fatura, 1),
                                                admin::quadroDaEmpresa(fatura, 1, u.codigo)),
                         *saida);
    std::printf("%s\n", saida->toUtf8().constData());
    return 0;
}

}  // namespace cli
