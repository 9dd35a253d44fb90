/*
 * Implements "fechamento calcular", "fechar" and "abrir" for closing the fiscal period. Each
 * handler reads a period or a year from options, logs in, and checks a right on
 * ledger::kModuloFechamento: print to calculate, include to close, delete to reopen. It then
 * builds a FechamentoExercicio over the accounting connection. calcular only computes, and can
 * save the grid as CSV. fechar and abrir write, pass the operator code and right as AutorGravacao,
 * and report refusals on stderr with exit code 1 instead of throwing.
 */
#include <QSaveFile>
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/sgbd.h"
#include "ledger/fechamento_exercicio.h"
#include "ledger/lancamento.h"
#include "report_engine/csv_sink.h"
#include "reports/saldos_fechamento.h"

namespace cli {

namespace {

ledger::PeriodoFechamento periodoDoFechamento(Contexto& ctx) {
    ledger::PeriodoFechamento p;
    p.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    p.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    const costs::CostCentreSelection centros = centrosDe(ctx);
    // With the "All" selection p.centros keeps its default; otherwise it holds the chosen centres.
    if (centros.kind() != costs::CostCentreSelection::Kind::All)
        p.centros = ledger::CentrosFechamento::lista(centros.centres());
    // validaPeriodoFechamento returns an empty message when the period is valid.
    if (QString erro = ledger::validaPeriodoFechamento(p); !erro.isEmpty()) throw Falha(erro);
    return p;
}

ledger::FechamentoExercicio fechamento(Contexto& ctx) {
    // Each call builds a new instance and reads the closing parameters from Fatura again.
    return ledger::FechamentoExercicio(ctx.sgbd().Contabil(), reports::leitorSomasDoBalancete(),
                                       ledger::ParametrosFechamento::le(ctx.sgbd().Fatura()));
}

QByteArray csvDoCalculo(const ledger::CalculoFechamento& c) {
    QByteArray csv = "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC\n";
    for (const ledger::LinhaCalculo& l : c.linhas) {
        // Only the account name goes through csvTextCell. Each balance is split into its absolute
        // amount and a separate side column, and debits and credits are written plain.
        const QStringList campos = {QString::number(l.codigo),
                                    l.contas,
                                    report_engine::csvTextCell(l.nome),
                                    l.anterior.abs().plain(),
                                    l.anterior.side(),
                                    l.debito.plain(),
                                    l.credito.plain(),
                                    l.saldo().abs().plain(),
                                    l.saldo().side()};
        csv += campos.join(u';').toUtf8() + '\n';
    }
    return csv;
}

// "fechamento calcular": the grid of "Executar Calculos" as CSV (with --saida) and the totals
// panel on the standard output.
int calcular(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros"), QStringLiteral("--saida")},
             {QStringLiteral("--saldo-do-dia")}, 1);
    ledger::PeriodoFechamento p = periodoDoFechamento(ctx);
    p.saldoDoDia = ctx.temOpcao(QStringLiteral("--saldo-do-dia"));
    // --saida is optional here; when it is given it must end in ".csv" in any case.
    const std::optional<QString> saida = ctx.opcao(QStringLiteral("--saida"));
    if (saida && !saida->endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        throw Falha(QStringLiteral("O arquivo de saída do cálculo é um .csv: %1").arg(*saida));
    ctx.login();
    confereDireito(ctx, ledger::kModuloFechamento, Direito::Imprimir);
    ledger::CalculoFechamento c;
    try {
        c = fechamento(ctx).calcula(p);
    } catch (const ledger::FechamentoRecusado& e) {
        throw Falha(e.mensagem());
    }
    if (saida) {
        // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file
        // unchanged.
        QSaveFile arquivo(*saida);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(csvDoCalculo(c)) < 0 || !arquivo.commit())
            throw Falha(QStringLiteral("Não foi possível gravar %1.").arg(*saida));
    }
    // The totals are printed whether or not a CSV was written.
    std::printf("Debito: %s\nCredito: %s\nSaldo: %s\n", c.totalDebito().format().toUtf8().constData(),
                c.totalCredito().format().toUtf8().constData(), c.resultado().format().toUtf8().constData());
    return 0;
}

// "fechamento fechar": the close of the period, recomputed inside its one transaction.
int fechar(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--centros")}, {}, 1);
    // The period is read before login, and --saldo-do-dia is not accepted for the close.
    const ledger::PeriodoFechamento p = periodoDoFechamento(ctx);
    const UsuarioVerificado& u = ctx.login();
    const data::DireitoAcesso direitos = confereDireito(ctx, ledger::kModuloFechamento, Direito::Incluir);
    try {
        const ledger::ResultadoFechamento r =
            fechamento(ctx).fecha(p, ledger::AutorGravacao(u.codigo, direitos));
        imprime(stdout, ledger::mensagemFechamentoExecutado());
        // Reports how many postings the close wrote.
        std::printf("Lançamentos gravados: %d\n", static_cast<int>(r.lancamentos.size()));
        return 0;
    } catch (const ledger::FechamentoRecusado& e) {
        imprime(stderr, e.mensagem());
    } catch (const ledger::LancamentoRecusado& e) {
        imprime(stderr, e.mensagem());
    }
    // Reached only after a refusal was printed; other exceptions propagate to the caller.
    return 1;
}

// "fechamento abrir --ano AAAA": ABREEXERCICIO of that year.
int abrir(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--ano")}, {}, 1);
    const std::optional<QString> texto = ctx.opcao(QStringLiteral("--ano"));
    if (!texto) throw Falha(QStringLiteral("Informe o ano: fechamento abrir --ano AAAA"));
    const std::optional<int> ano = ledger::anoDeAbertura(*texto);
    // anoDeAbertura returns no value for text it does not accept as a year.
    if (!ano) throw Falha(QStringLiteral("Ano inválido: %1 (quatro dígitos, como 2023).").arg(*texto));
    const UsuarioVerificado& u = ctx.login();
    const data::DireitoAcesso direitos = confereDireito(ctx, ledger::kModuloFechamento, Direito::Excluir);
    try {
        const int removidos = fechamento(ctx).abre(*ano, ledger::AutorGravacao(u.codigo, direitos));
        imprime(stdout, ledger::mensagemAberturaExecutada());
        // Reports how many closing postings the reopening removed.
        std::printf("Lançamentos de fechamento removidos: %d\n", removidos);
        return 0;
    } catch (const ledger::FechamentoRecusado& e) {
        imprime(stderr, e.mensagem());
    } catch (const ledger::LancamentoRecusado& e) {
        imprime(stderr, e.mensagem());
    }
    return 1;
}

}  // namespace

int comandoFechamento(Contexto& ctx) {
    // Any other subcommand, including none, ends in the usage Falha.
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("calcular")) return calcular(ctx);
    if (sub == QLatin1String("fechar")) return fechar(ctx);
    if (sub == QLatin1String("abrir")) return abrir(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: fechamento %1 (use: fechamento calcular|fechar --de DD/MM/AAAA "
                               "--ate DD/MM/AAAA | fechamento abrir --ano AAAA)")
                    .arg(sub));
}

}  // namespace cli
