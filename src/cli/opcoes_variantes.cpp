/*
 * Reads the year and grade options of the comparative and annual trial balances, throwing Falha
 * with one Portuguese line on a bad value.
 */
#include "cli/opcoes_variantes.h"

#include "cli/cli_contexto.h"

namespace cli {

int anoObrigatorio(const Contexto& ctx, const QString& opcao) {
    auto texto = ctx.opcao(opcao);
    if (!texto) throw Falha(QStringLiteral("Informe %1 AAAA.").arg(opcao));
    const QString t = texto->trimmed();
    // The year needs exactly four digits and must be 1900 or later: "24", "02024" and "1899" are
    // all refused.
    bool ok = t.size() == 4;
    for (QChar c : t) ok = ok && c.isDigit();
    const int ano = t.toInt();
    if (!ok || ano < 1900) throw Falha(QStringLiteral("Ano inválido em %1: %2 (use AAAA).").arg(opcao, *texto));
    return ano;
}

reports::GrauDoisPeriodos grauVariantesDe(const Contexto& ctx, reports::GrauDoisPeriodos padrao) {
    auto texto = ctx.opcao(QStringLiteral("--grau"));
    if (!texto) return padrao;
    const QString t = texto->trimmed().toLower();
    if (t == u"todos") return reports::GrauDoisPeriodos::Todos;
    if (t == u"3") return reports::GrauDoisPeriodos::Grau3;
    if (t == u"4") return reports::GrauDoisPeriodos::Grau4;
    if (t == u"5") return reports::GrauDoisPeriodos::Grau5;
    throw Falha(QStringLiteral("Grau inválido: %1 (use 3, 4, 5 ou todos).").arg(*texto));
}

}  // namespace cli
