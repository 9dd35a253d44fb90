/*
 * Runs the "orcamento" command for the finance budget. exportar and importar share planilha(),
 * which reads the OrcamentoAnual and OrcamentoGlobal system parameters and builds the planning
 * grid from the finance database. Exporting fills in the amounts used in the period and writes the
 * sheet; importing reads the sheet into the grid and generates the budget rows. proposta and
 * extrato build their reports and export them to --saida. Every sub-command checks its right
 * against kPlanejamento.
 */
#include <QDate>
#include <QStringList>
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "budget/extrato_orcamento.h"
#include "budget/planejamento.h"
#include "budget/planilha_planejamento.h"
#include "budget/proposta_orcamento.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/opcoes_variantes.h"
#include "data/connection/sgbd.h"
#include "data/session/parametros.h"
#include "report_engine/report_export.h"

namespace cli {

namespace {

// Module name used for every rights check in this command.
const QString kPlanejamento = QStringLiteral("Planejamento Orçamentário");

// The one argument that is not an option (the sheet), after the sub-command.
QString arquivoDaPlanilha(const Contexto& ctx, const QStringList& comValor) {
    const QStringList& args = ctx.argumentos();
    QString arquivo;
    for (qsizetype i = 1; i < args.size(); ++i) {
        // A value-taking option skips its value, so "--ano 2024 plano.xlsx" leaves plano.xlsx as
        // the file. An unknown option or a second file name is refused.
        if (comValor.contains(args[i])) {
            if (i + 1 >= args.size()) throw Falha(QStringLiteral("A opção %1 precisa de um valor.").arg(args[i]));
            ++i;
        } else if (args[i].startsWith(QStringLiteral("--")) || !arquivo.isEmpty()) {
            throw Falha(QStringLiteral("Opção desconhecida: %1").arg(args[i]));
        } else {
            arquivo = args[i];
        }
    }
    // The check ignores case; a missing file leaves the name empty and fails here too.
    if (!arquivo.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        throw Falha(QStringLiteral("Informe a planilha ARQ.xlsx."));
    return arquivo;
}

// The month of a monthly budget (--mes 1..12); annual budgets (parameter OrcamentoAnual "S")
// take none.
std::optional<int> mesDoOrcamento(const Contexto& ctx, bool anual) {
    auto texto = ctx.opcao(QStringLiteral("--mes"));
    if (anual) {
        if (texto) throw Falha(QStringLiteral("O orçamento é anual (parâmetro OrcamentoAnual): não informe --mes."));
        return std::nullopt;
    }
    bool ok = false;
    // A missing --mes gives 0 with ok false and is refused; " 3 " is trimmed and read as 3.
    const int mes = texto ? texto->trimmed().toInt(&ok) : 0;
    if (!ok || mes < 1 || mes > 12) throw Falha(QStringLiteral("Informe --mes 1..12 (o orçamento é mensal)."));
    return mes;
}

int planilha(Contexto& ctx, bool exporta) {
    const QStringList comValor{QStringLiteral("--ano"), QStringLiteral("--mes")};
    const QString arquivo = arquivoDaPlanilha(ctx, comValor);
    const int ano = anoObrigatorio(ctx, QStringLiteral("--ano"));
    const UsuarioVerificado& u = ctx.login();
    // Exporting needs the print right; importing writes the budget and needs the include right.
    confereDireito(ctx, kPlanejamento, exporta ? Direito::Imprimir : Direito::Incluir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    // Only an exact "S" makes the budget annual; any other value, including "s" or empty, means
    // monthly.
    const bool anual = data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QStringLiteral("OrcamentoAnual")) == u"S";
    const bool global = data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QStringLiteral("OrcamentoGlobal")) == u"S";
    // The month is checked only after login, because whether the budget is annual comes from the
    // database.
    const std::optional<int> mes = mesDoOrcamento(ctx, anual);
    fb::Attachment& financeiro = ctx.sgbd().Financeiro();
    budget::GradePlanejamento grade = budget::gradeDoFinanceiro(financeiro, global);
    if (exporta) {
        // An annual export passes month 1 along with the annual flag.
        budget::calculaUtilizado(financeiro, grade, budget::periodoDoPlanejamento(mes.value_or(1), ano, anual));
        budget::exportaPlanilha(grade, arquivo);
        std::printf("%s\n", arquivo.toUtf8().constData());
        return 0;
    }
    budget::importaPlanilha(grade, arquivo);
    const budget::ResultadoGeracao r = budget::geraOrcamento(financeiro, grade, ano, mes, u.codigo);
    // Each null entry goes to the standard error on one line, with \r replaced by a space.
    for (const QString& nulo : r.nulos) std::fprintf(stderr, "%s\n", QString(nulo).replace(u'\r', u' ').toUtf8().constData());
    std::printf("Geração de Orçamento Concluido com Exito: %d incluídos, %d alterados\n", r.incluidas, r.alteradas);
    return 0;
}

int propostaFinanceira(Contexto& ctx) {
    // Only --ano, --busca and --saida are accepted; an absent --busca becomes an empty string.
    aceitaSo(ctx, {QStringLiteral("--ano"), QStringLiteral("--busca"), QStringLiteral("--saida")}, {}, 1);
    const int ano = anoObrigatorio(ctx, QStringLiteral("--ano"));
    const QString busca = ctx.opcao(QStringLiteral("--busca")).value_or(QString());
    const QString saida = saidaObrigatoria(ctx);
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, kPlanejamento, Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    const budget::PropostaOrcamento p = budget::montaPropostaOrcamento(ctx.sgbd().Financeiro(), ano, busca);
    report_engine::exportReport(budget::relatorioPropostaOrcamento(p, admin::quadroDaEmpresa(fatura, 1, u.codigo)), saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

// "Extrato Orçamento" of a year: the movements of each budget item.
int extrato(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--ano"), QStringLiteral("--saida")}, {}, 1);
    const int ano = anoObrigatorio(ctx, QStringLiteral("--ano"));
    const QString saida = saidaObrigatoria(ctx);
    const UsuarioVerificado& u = ctx.login();
    confereDireito(ctx, kPlanejamento, Direito::Imprimir);
    // The statement always covers the whole calendar year given by --ano.
    const QDate de(ano, 1, 1), ate(ano, 12, 31);
    const auto itens = budget::montaExtratoOrcamento(ctx.sgbd().Financeiro(), de, ate);
    report_engine::exportReport(
        budget::relatorioExtratoOrcamento(itens, de, ate, admin::quadroDaEmpresa(ctx.sgbd().Fatura(), 1, u.codigo)), saida);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

// The finance budget: the planning sheet's exchange and the budget proposal.
int comandoOrcamento(Contexto& ctx) {
    // exportar and importar skip aceitaSo; arquivoDaPlanilha does their argument checking instead.
    const QString sub = ctx.argumentos().value(0);
    if (sub == u"exportar") return planilha(ctx, true);
    if (sub == u"importar") return planilha(ctx, false);
    if (sub == u"proposta") return propostaFinanceira(ctx);
    if (sub == u"extrato") return extrato(ctx);
    throw Falha(QStringLiteral("Informe: contabil-cli orcamento importar|exportar --ano AAAA [--mes M] ARQ.xlsx | "
                               "orcamento proposta|extrato --ano AAAA --saida ARQ"));
}

}  // namespace cli
