#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/connection/sgbd.h"
#include "data/common/verifica_acesso.h"
#include "data/lancamentos/cadastro_contabil.h"
#include "data/session/dados.h"
#include "imports/importacao_planilha.h"

namespace cli {

namespace {

void imprime(FILE* saida, const QString& mensagem) {
    for (const QString& linha : mensagem.split(u'\r')) std::fprintf(saida, "%s\n", linha.toUtf8().constData());
}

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
int importar(Contexto& ctx) {
    const QStringList& args = ctx.argumentos();
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--")))
        throw Falha(QStringLiteral("Informe o arquivo: lancamentos importar ARQ.xlsx|ARQ.csv"));
    const QString arquivo = args.at(1);
    const int empresa = empresaDaLinhaDeComando(ctx);
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, QStringLiteral("Importar Planilha Excel"), Direito::Incluir);
    importacao::Planilha planilha;
    try {
        planilha = importacao::leArquivo(arquivo);
    } catch (const importacao::ArquivoInvalido& e) {
        throw Falha(e.mensagem());
    }
    const auto trava = lancamentos::leTravaContabil(ctx.sgbd().Fatura(), empresa);
    const auto r = importacao::importaPlanilha(ctx.sgbd().Contabil(), planilha, u.codigo, trava);
    if (!r.gravado) {
        imprime(stderr, r.mensagem());
        return 1;
    }
    imprime(stdout, r.mensagem());
    std::printf("Lançamentos gravados: %d (%d partidas), números %d a %d\n", r.lancamentos, r.partidas,
                r.numeros.front(), r.numeros.back());
    return 0;
}

}  // namespace

int comandoLancamentos(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("importar")) return importar(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: lancamentos %1 (use: lancamentos importar ARQ)").arg(sub));
}

}  // namespace cli
