/*
 * Handles "sped ecd", which generates the ECD of a period, and "sped validar ecd ARQ", which
 * checks an existing file against the layout. Generation takes dates, book type, purpose and
 * signer qualification from the command line, and the signer's name and CPF from the session's
 * default parameters. It passes a progress callback that stops on a termination request, then
 * reports warnings, the line count and layout errors. Errors go to stderr and, with
 * --validar-apenas, to a CSV file. Both paths exit with 1 when layout errors were found.
 */
#include <QSaveFile>
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "sped/gerador_ecd.h"
#include "sped/validador_ecd.h"

namespace cli {

namespace {

// Menu item whose access right gates ECD generation.
const QString kModuloSpedContabil = QStringLiteral("Geração de Sped Contabil");

// Carriage returns become spaces so each message stays on one output line.
void linha(FILE* f, const QString& texto) { std::fprintf(f, "%s\n", QString(texto).replace(u'\r', u' ').toUtf8().constData()); }

// The errors as "LINHA;REGISTRO;MENSAGEM" rows.
QByteArray csvDosErros(const std::vector<sped::ErroSped>& erros) {
    QByteArray r = "LINHA;REGISTRO;MENSAGEM\n";
    for (const auto& e : erros)
        r += QStringLiteral("%1;%2;\"%3\"\n").arg(e.linha).arg(e.registro, QString(e.mensagem).replace('"', "\"\"")).toUtf8();
    return r;
}

void listaErros(const std::vector<sped::ErroSped>& erros) {
    for (const auto& e : erros) linha(stderr, QStringLiteral("Linha %1 [%2]: %3").arg(e.linha).arg(e.registro, e.mensagem));
    linha(stderr, QStringLiteral("O arquivo não passa no validador do leiaute: %1 erro(s).").arg(erros.size()));
}

// "sped ecd": generates the ECD of the period; exit code 0 only for a file the layout
// validator accepts. A file with errors is saved only when asked (--salvar-com-erros).
int ecd(Contexto& ctx) {
    aceitaSo(ctx,
             {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--saida"), QStringLiteral("--tipo"),
              QStringLiteral("--finalidade"), QStringLiteral("--validar-apenas"), QStringLiteral("--qualificacao")},
             {QStringLiteral("--salvar-com-erros")}, 1);
    sped::ParametrosEcd p;
    p.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    p.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    const std::optional<QString> relatorio = ctx.opcao(QStringLiteral("--validar-apenas"));
    const std::optional<QString> saida = ctx.opcao(QStringLiteral("--saida"));
    if (!relatorio && (!saida || saida->trimmed().isEmpty()))
        throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ (ou --validar-apenas ARQ)."));
    const QString tipo = ctx.opcao(QStringLiteral("--tipo")).value_or(QStringLiteral("G")).trimmed().toUpper();
    // The size check matters: contains() alone would accept "GR", or an empty --tipo, as a
    // substring of GRABZ.
    if (tipo.size() != 1 || !QStringLiteral("GRABZ").contains(tipo))
        throw Falha(QStringLiteral("Tipo de livro inválido: %1 (use G, R, A, B ou Z).").arg(tipo));
    const UsuarioVerificado& u = ctx.login();
    (void)u;
    confereDireito(ctx, kModuloSpedContabil, Direito::Acesso);
    data::Dados& sessao = ctx.dados();
    // Signer name and CPF always come from the session's defaults; the command line has no option
    // for them.
    const sped::ParametrosEcd padrao = sped::parametrosPadrao(sessao.parametros());
    p.nomeSignatario = padrao.nomeSignatario;
    p.cpfSignatario = padrao.cpfSignatario;
    p.tipo = tipo.at(0);
    if (auto f = ctx.opcao(QStringLiteral("--finalidade"))) p.finalidade = *f;
    if (auto q = ctx.opcao(QStringLiteral("--qualificacao"))) {
        // Only the first three characters are used, compared as a prefix of each listed
        // qualification. When several items match, the last one is kept.
        const QString codigo = q->trimmed().left(3);
        bool achou = false;
        for (const QString& item : sped::qualificacoesSignatario())
            if (item.startsWith(codigo)) p.qualificacao = item, achou = true;
        if (!achou) throw Falha(QStringLiteral("Qualificação desconhecida: %1 (203, 204, 205…).").arg(*q));
    }
    sped::ResultadoEcd r;
    try {
        // The callback returns false once termination is requested, which surfaces as
        // GeracaoCancelada and becomes Interrompido. GeracaoInterrompida carries a message that is
        // shown as an ordinary failure.
        r = sped::geraEcd(sessao.contabil(), sessao.empresa(), sessao.parametros(), p,
                          [](sped::PassoEcd, const QString&) { return !encerramento::pedido(); });
    } catch (const sped::GeracaoInterrompida& e) {
        throw Falha(e.mensagem());
    } catch (const sped::GeracaoCancelada&) {
        throw Interrompido();
    }
    for (const QString& a : r.avisos) linha(stdout, QStringLiteral("Aviso: ") + a);
    linha(stdout, QStringLiteral("Linhas: %1").arg(r.arquivo.totalDeLinhas()));
    if (relatorio) {
        QSaveFile f(*relatorio);
        // QSaveFile replaces the target only on commit, so a failed write leaves any earlier
        // report in place. The report is written even when there are no errors, holding only its
        // header row.
        if (!f.open(QIODevice::WriteOnly) || f.write(csvDosErros(r.erros)) < 0 || !f.commit())
            throw Falha(QStringLiteral("Não foi possível gravar %1.").arg(*relatorio));
    }
    if (!r.erros.empty()) listaErros(r.erros);
    // The file is saved only when it has no errors or --salvar-com-erros is given. With only
    // --validar-apenas there is no --saida, so nothing is saved and no notice is printed.
    if (saida && !saida->trimmed().isEmpty() && (r.erros.empty() || ctx.temOpcao(QStringLiteral("--salvar-com-erros")))) {
        try {
            r.arquivo.salva(*saida);
        } catch (const sped::FalhaArquivoSped& e) {
            throw Falha(e.mensagem());
        }
        linha(stdout, r.erros.empty() ? sped::mensagemTermino()
                                      : QStringLiteral("Arquivo gravado com erros de leiaute: %1").arg(*saida));
    } else if (saida && !r.erros.empty()) {
        linha(stderr, QStringLiteral("Arquivo não gravado (use --salvar-com-erros para gravá-lo assim mesmo)."));
    }
    // 1 means layout errors were found, even when the file was saved with --salvar-com-erros.
    return r.erros.empty() ? 0 : 1;
}

// "sped validar ecd ARQ": checks any ECD file against the layout.
int validar(Contexto& ctx) {
    // Exactly three arguments are allowed: "validar", "ecd" and the file.
    if (ctx.argumentos().value(1) != u"ecd" || ctx.argumentos().size() != 3)
        throw Falha(QStringLiteral("Use: sped validar ecd ARQ"));
    const QString arquivo = ctx.argumentos().value(2);
    // A login is required even though validation reads only the file.
    ctx.login();
    const auto erros = sped::validaArquivoEcd(arquivo);
    if (erros.empty()) {
        linha(stdout, QStringLiteral("Arquivo válido: nenhum erro de leiaute."));
        return 0;
    }
    listaErros(erros);
    return 1;
}

}  // namespace

int comandoSped(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("ecd")) return ecd(ctx);
    if (sub == QLatin1String("validar")) return validar(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: sped %1 (use: sped ecd ... | sped validar ecd ARQ)").arg(sub));
}

}  // namespace cli
