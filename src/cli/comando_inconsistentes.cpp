/*
 * Runs the "inconsistentes" command, which lists or deletes inconsistent ledger postings within a
 * date period. Both sub-commands read the period through periodoDosInconsistentes before signing
 * in, then check a right on kModulo. They build a LancamentosInconsistentes over the ledger
 * attachment and the user in use. corrigir also hands it the finance attachment whenever that
 * attachment can be opened.
 */
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "ledger/lancamentos_inconsistentes.h"
#include "report_engine/csv_sink.h"

namespace cli {

namespace {

// This is the module name both rights checks use, spelled as the rights are looked up.
const QString kModulo = QStringLiteral("Corrigir Lançamentos Inconsistêntes");

ledger::PeriodoInconsistentes periodoDosInconsistentes(Contexto& ctx) {
    // Only --de and --ate are accepted, and they are checked before login.
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate")}, {}, 1);
    ledger::PeriodoInconsistentes p{dataObrigatoria(ctx, QStringLiteral("--de")), dataObrigatoria(ctx, QStringLiteral("--ate"))};
    // Equal dates pass, giving a one-day period.
    if (p.de > p.ate) throw Falha(QStringLiteral("A data inicial é posterior à data final."));
    return p;
}

// Any std::exception while opening the finance attachment gives null instead, so corrigir still
// runs without it.
fb::Attachment* financeiroSeHouver(data::TSGBD& sgbd) {
    try {
        return &sgbd.Financeiro();
    } catch (const std::exception&) {
        return nullptr;
    }
}


// "inconsistentes listar": the rows the window lists, as CSV on the standard output.
int listarInconsistentes(Contexto& ctx) {
    const ledger::PeriodoInconsistentes p = periodoDosInconsistentes(ctx);
    ctx.login();
    confereDireito(ctx, kModulo, Direito::Acesso);
    ledger::LancamentosInconsistentes regras(ctx.sgbd().Contabil(), ctx.dados().usuarioEmUso());
    // The header names the fields in the order of the campos list below.
    std::printf("NUMERO;DATA;CODIGOCONTABIL;CONTAS;NOME;HISTORICO;TIPO;VALOR;LOTE;IMPORTADO\n");
    for (const ledger::LinhaInconsistente& l : regras.lista(p)) {
        // The value goes through Money; a double that tryFromDouble rejects prints as a default
        // Money instead of failing the listing.
        const QString valor =
            l.valor ? money::Money::tryFromDouble(*l.valor).value_or(money::Money()).plain() : QString();
        // Optional numbers print as empty cells when absent; free-text fields go through
        // csvTextCell.
        const QStringList campos = {QString::number(l.numero),
                                    l.data.toString(QStringLiteral("dd/MM/yyyy")),
                                    l.codigoContabil ? QString::number(*l.codigoContabil) : QString(),
                                    l.contas,
                                    report_engine::csvTextCell(l.nome),
                                    report_engine::csvTextCell(l.historico),
                                    l.tipo,
                                    valor,
                                    l.lote ? QString::number(*l.lote) : QString(),
                                    report_engine::csvTextCell(l.importado)};
        std::printf("%s\n", campos.join(u';').toUtf8().constData());
    }
    return 0;
}

// "inconsistentes corrigir": deletes them, as the window's "Corrigir" does.
int corrigir(Contexto& ctx) {
    const ledger::PeriodoInconsistentes p = periodoDosInconsistentes(ctx);
    ctx.login();
    // Deleting requires the exclude right, not just access.
    confereDireito(ctx, kModulo, Direito::Excluir);
    ledger::LancamentosInconsistentes regras(ctx.sgbd().Contabil(), ctx.dados().usuarioEmUso(),
                                             financeiroSeHouver(ctx.sgbd()));
    const ledger::ResultadoCorrecao r = regras.corrige(p);
    // The result message uses \r between lines, so each part is printed as its own line.
    for (const QString& linha : r.mensagem().split(u'\r')) std::printf("%s\n", linha.toUtf8().constData());
    // The exit code is 1 whenever the correction left warnings, even though it ran.
    return r.avisos.empty() ? 0 : 1;
}

}  // namespace

// A missing sub-command is an empty string and falls through to the usage error.
int comandoInconsistentes(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("listar")) return listarInconsistentes(ctx);
    if (sub == QLatin1String("corrigir")) return corrigir(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: inconsistentes %1 (use: inconsistentes listar|corrigir --de "
                               "DD/MM/AAAA --ate DD/MM/AAAA)")
                    .arg(sub));
}

}  // namespace cli
