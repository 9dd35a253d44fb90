// The year-end closing on a generated book of one million posting lines over five years
// (2020-2024, as the books' benchmark builds it) with a chart of 3,825 analytic accounts, 1,530
// of them result accounts, 50 cost centres and centre 999. Prints, for 2024: the calculation
// of every centre (monthly balances) and of some centres (posting lines), the close (one
// posting per result account with a balance), a second close (nothing to write) and the
// reopening, each with its wall-clock and processor time.
//
//   fechamento_bench [--db ARQ.fdb] [--linhas N]
//   (--db keeps the generated book in that file; a book already closed is reopened first)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/fechamento_exercicio.h"
#include "reports/saldos_fechamento.h"
#include "schema/migrator.h"
#include "support/livro_gerado.h"

namespace {

using bench_support::mede;

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTemporaryDir dir;
    const QString banco = bench_support::caminhoDoLivro(args, dir.path());
    const auto att = bench_support::abreOuGeraLivro(banco, args, {.analiticasPorGrupo = 17, .centroDeFechamento = true});

    const ledger::AutorGravacao autor(1, data::DireitoAcesso::total(1, ledger::kModuloFechamento));
    ledger::FechamentoExercicio fechamento(*att, reports::leitorSomasDoBalancete(), ledger::ParametrosFechamento{});
    fechamento.abre(2024, autor);  // a kept book closed by an earlier run
    const ledger::PeriodoFechamento todos{QDate(2024, 1, 1), QDate(2024, 12, 31),
                                          ledger::CentrosFechamento::todosOsCentros(), false};
    ledger::PeriodoFechamento alguns = todos;
    alguns.centros = ledger::CentrosFechamento::lista({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

    auto totais = [](const ledger::CalculoFechamento& c) {
        return QStringLiteral("%1 contas, Debito %2, Credito %3, Saldo %4")
            .arg(c.linhas.size())
            .arg(c.totalDebito().format(), c.totalCredito().format(), c.resultado().format());
    };
    const double calculo = mede("calculo 2024, todos os centros", [&] { return totais(fechamento.calcula(todos)); });
    mede("calculo 2024, 10 centros", [&] { return totais(fechamento.calcula(alguns)); });
    const double fecha = mede("fechamento 2024", [&] {
        const auto r = fechamento.fecha(todos, autor);
        return QStringLiteral("%1 lancamentos, %2 contas com nova data").arg(r.lancamentos.size()).arg(r.contasComNovaData);
    });
    mede("segundo fechamento 2024", [&] {
        return QStringLiteral("%1 lancamentos").arg(fechamento.fecha(todos, autor).lancamentos.size());
    });
    mede("abertura 2024", [&] { return QStringLiteral("%1 lancamentos removidos").arg(fechamento.abre(2024, autor)); });
    std::printf("metas: calculo <= 3 s (%s), fechamento <= 5 s (%s)\n", calculo <= 3 ? "atingida" : "NAO atingida",
                fecha <= 5 ? "atingida" : "NAO atingida");
    return 0;
}
