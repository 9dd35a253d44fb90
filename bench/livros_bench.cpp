// The statutory books on a realistic generated book: 3,000 accounts on the default mask, 50
// cost centres, five years (2020-2024) of postings, one million posting lines, 200,000 of them
// in the last year. Prints, for the last year: the trial balance (data ready), the ledger of
// every account (data ready, PDF pages per second), the journal (PDF pages per second, peak
// memory); beside them a raw GROUP BY scan and the `ledger` program's `bal` over the same
// postings exported as a plain-text journal, with the ratios; and the query plans.
//
//   livros_bench [--db ARQ.fdb] [--linhas N] [--sem-pdf] [--somente razao] [--consulta SQL]
//   (--db keeps the generated book in that file and reuses it on the next run)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/fonts.h"
#include "report_engine/report_export.h"
#include "reports/balancete.h"
#include "reports/diario.h"
#include "reports/diario_ledger.h"
#include "reports/mascara_contas.h"
#include "reports/razao.h"
#include "reports/relatorio_diario.h"
#include "reports/relatorio_razao.h"
#include "schema/migrator.h"

#include "support/livro_gerado.h"

namespace {

using bench_support::cpuSegundos;
using bench_support::picoMemoriaMb;
using bench_support::segundos;

// Rows of a query over the last year; `lerTudo` also reads every column as text (blobs included).
qint64 contaLinhas(fb::Attachment& att, const QString& sql, bool lerTudo = false) {
    // Read-only, since the query only counts rows.
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    // Both date parameters are bound to 2024 whenever the text contains ":DE", so queries without
    // parameters run unbound.
    if (sql.contains(QStringLiteral(":DE"))) st.bind("DE", QDate(2024, 1, 1)).bind("ATE", QDate(2024, 12, 31));
    auto rs = st.executeQuery();
    qint64 n = 0, tamanho = 0;
    while (rs.next()) {
        ++n;
        // Reading every column as text forces each value, blobs included, to be fetched rather
        // than only advancing the cursor.
        if (lerTudo)
            for (int i = 0; i < rs.columnCount(); ++i) tamanho += rs.text(i).size();
    }
    // The collected size is folded in with a zero factor, so the row count alone is returned.
    return lerTudo ? n + 0 * tamanho : n;
}

// Returns the elapsed time of a single call of f as measured by segundos.
double cronometra(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return segundos(t);
}

// Same page count as in the listing benchmark: the number after "Pages:" in pdfinfo's output, or
// 0.
int paginasDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

// With PLANONLY the statement is only prepared, so isql prints its plan without running it.
// Standard error is appended so a connection or syntax error shows where the plan would be.
QString plano(const QString& banco, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco});
    p.write(("SET PLANONLY ON;\n" + sql + ";\n").toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure shows as soon as it is measured
    report_engine::useOffscreenPlatformWithoutDisplay();
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto opcao = [&args](const QString& nome) { return bench_support::opcao(args, nome); };
    // --sem-pdf skips both PDF exports and keeps only the data timings.
    const bool comPdf = !args.contains(QStringLiteral("--sem-pdf"));
    QTemporaryDir dir;
    const QString banco = bench_support::caminhoDoLivro(args, dir.path());
    auto att = bench_support::abreOuGeraLivro(banco, args);  // closed before isql reads the plans
    const QDate de(2024, 1, 1), ate(2024, 12, 31);
    const QString mascara = reports::kMascaraPadrao;
    // --consulta times one arbitrary query (reading every column with --ler) and exits before any
    // other measurement.
    if (const QString sql = opcao(QStringLiteral("--consulta")); !sql.isEmpty()) {
        qint64 n = 0;
        const double t = cronometra([&] { n = contaLinhas(*att, sql, args.contains(QStringLiteral("--ler"))); });
        std::printf("consulta: %lld linhas em %.3f s\n", static_cast<long long>(n), t);
        return 0;
    }
    // "--somente razao" skips the trial balance and the comparisons and goes straight to the
    // ledger of accounts.
    const bool soRazao = opcao(QStringLiteral("--somente")) == u"razao";

    // Raw scans for comparison: one grouped pass with a natural scan, and the same grouping
    // walking the account index.
    const QString semIndice = QStringLiteral(
        "SELECT CODIGOCONTABIL + 0, SUM(CAST(VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 GROUP BY 1");
    // Differs from the query above only in grouping by the bare column instead of CODIGOCONTABIL +
    // 0.
    const QString comIndice = QStringLiteral(
        "SELECT CODIGOCONTABIL, SUM(CAST(VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 GROUP BY CODIGOCONTABIL");
    if (!soRazao) {
        // Trial balance of the last year, every account, grade "Todos".
        reports::FiltroBalancete filtroB;
        filtroB.de = de;
        filtroB.ate = ate;
        filtroB.grau = reports::GrauBalancete::Todos;
        reports::montaBalancete(*att, filtroB, mascara);  // warm the page cache
        // Keeps the best of three runs; the 1e9 start ensures the first run always replaces it.
        double melhor = 1e9;
        std::size_t contas = 0;
        for (int i = 0; i < 3; ++i)
            melhor = std::min(melhor, cronometra([&] { contas = reports::montaBalancete(*att, filtroB, mascara).linhas.size(); }));
        std::printf("\nbalancete 2024 (todas as contas, grau Todos): dados prontos em %.3f s (%zu contas)\n", melhor, contas);
        double tLinhas = 1e9;
        for (int i = 0; i < 2; ++i)
            tLinhas = std::min(tLinhas, cronometra([&] { reports::leSomasLancamentos(*att, filtroB); }));
        std::printf("balancete 2024 lido das linhas (sem a tabela de saldos mensais): %.3f s\n", tLinhas);
        reports::FiltroBalancete centros = filtroB;
        // A cost-centre selection makes the same trial balance read from the lines, as the printed
        // label says.
        centros.centros = costs::CostCentreSelection::list({1, 2, 3, 5, 8, 13});
        std::printf("balancete 2024 com 6 centros de custo (das linhas): %.3f s\n",
                    cronometra([&] { reports::montaBalancete(*att, centros, mascara); }));

        // DATA >= :DE − 100000 reaches 100,000 days before 2024-01-01. The lower bound thus admits
        // every earlier posting while keeping a condition on the date.
        const QString juncao = QStringLiteral(
            "SELECT LANCACONTABIL2.CODIGOCONTABIL + 0, SUM(CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 "
            "JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO WHERE LANCACONTABIL1.DATA <= :ATE "
            "AND LANCACONTABIL1.DATA >= :DE - 100000 GROUP BY 1");
        // Each raw query is timed once, right after the trial balance runs above.
        const double tSem = cronometra([&] { contaLinhas(*att, semIndice); });
        const double tCom = cronometra([&] { contaLinhas(*att, comIndice); });
        const double tJuncao = cronometra([&] { contaLinhas(*att, juncao); });
        std::printf("GROUP BY cru (varredura natural + ordenação): %.3f s\n", tSem);
        std::printf("GROUP BY cru (caminhando o índice da conta): %.3f s\n", tCom);
        std::printf("GROUP BY com junção ao cabeçalho (sem a soma do balancete): %.3f s\n", tJuncao);

        // The same postings through the ledger program.
        double tLedger = 0, tExporta = 0;
        const QString journal = dir.filePath(QStringLiteral("livro.ledger"));
        // The comparison runs only when a ledger executable is found on the PATH. Otherwise
        // tLedger stays 0, and its ratio prints as 0.
        if (!QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty()) {
            tExporta = cronometra([&] { reports::exportaDiarioLedger(*att, journal); });
            tLedger = cronometra([&] {
                QProcess p;
                // ledger's end date is exclusive, so -e 2025/01/01 covers all of 2024.
                p.start(QStringLiteral("ledger"), {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("-b"),
                                                   QStringLiteral("2024/01/01"), QStringLiteral("-e"), QStringLiteral("2025/01/01")});
                p.waitForFinished(-1);
                // The balance output is read and discarded; only the run time counts.
                p.readAllStandardOutput();
            });
            std::printf("exportação para o ledger: %.1f s; ledger bal 2024: %.3f s\n", tExporta, tLedger);
        } else {
            std::printf("ledger não instalado: comparação omitida\n");
        }
        std::printf("\nlado a lado (s): balancete %.3f | balancete das linhas %.3f | GROUP BY cru %.3f | GROUP BY pelo índice %.3f"
                    " | ledger bal %.3f\n",
                    melhor, tLinhas, tSem, tCom, tLedger);
        // Each ratio divides one timing by another. For example, a 0.50 s trial balance against a
        // 0.25 s raw GROUP BY prints 2.00.
        std::printf("razões: balancete/GROUP BY cru = %.2f; balancete/ledger bal = %.3f; das linhas/GROUP BY cru = %.2f;"
                    " GROUP BY índice/natural = %.2f\n",
                    melhor / tSem, tLedger > 0 ? melhor / tLedger : 0.0, tLinhas / tSem, tCom / tSem);
    }

    // Ledger of the last year, every account.
    reports::FiltroRazao fr;
    fr.de = de;
    fr.ate = ate;
    // Accounts without movement in 2024 are left out of the ledger.
    fr.mostrarSemMovimento = false;
    qint64 registros = 0;
    // Processor time is read around the same run, so it can be set beside the elapsed time.
    const double cpuAntes = cpuSegundos();
    const double tRazao = cronometra([&] {
        // The factory is called at once, and its stream is pulled to the end without building any
        // report.
        auto fonte = reports::fonteRazao(*att, fr, mascara)();
        while (fonte->next()) ++registros;
    });
    std::printf("\nrazão 2024 (todas as contas): dados prontos em %.2f s, %.2f s de processador (%lld registros)\n",
                tRazao, cpuSegundos() - cpuAntes, static_cast<long long>(registros));
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA DE BENCHMARK LTDA");
    quadro.cnpj = QStringLiteral("00.000.000/0001-91");
    if (comPdf) {
        const QString pdf = dir.filePath(QStringLiteral("razao.pdf"));
        reports::ParametrosLivros par;
        const double t = cronometra([&] {
            // A new source is created for the PDF, so this timing includes reading the data again.
            report_engine::exportReport(reports::relatorioRazao(reports::fonteRazao(*att, fr, mascara), fr, par, quadro,
                                                        QStringLiteral("Todos")),
                                 pdf);
        });
        const int paginas = paginasDoPdf(pdf);
        std::printf("razão 2024 em PDF: %d páginas em %.1f s = %.1f páginas/s (pico de memória %ld MB)\n", paginas, t,
                    paginas / t, picoMemoriaMb());

        reports::FiltroDiario fd;
        fd.de = de;
        fd.ate = ate;
        const QString pdfDiario = dir.filePath(QStringLiteral("diario.pdf"));
        // Peak memory is taken before the journal so it can be printed beside the peak after it.
        const long antes = picoMemoriaMb();
        const double td = cronometra([&] {
            report_engine::exportReport(reports::relatorioDiario(reports::fonteDiario(*att, fd, QStringLiteral("SALVADOR"), mascara),
                                                         fd, quadro, QStringLiteral("Todos")),
                                 pdfDiario);
        });
        const int pd = paginasDoPdf(pdfDiario);
        std::printf("diário 2024 em PDF: %d páginas em %.1f s = %.1f páginas/s (pico de memória %ld MB; antes %ld MB)\n",
                    pd, td, pd / td, picoMemoriaMb(), antes);
    }

    // After the reset att must not be used; everything below works through isql on the file alone.
    att.reset();
    // The plan is asked for a query shaped like the trial balance's join, with the dates written
    // as literals because nothing is bound through isql.
    std::printf("\nplano do balancete:\n%s\n",
                plano(banco, QStringLiteral("SELECT LANCACONTABIL2.CODIGOCONTABIL + 0, SUM(IIF(LANCACONTABIL1.DATA < "
                                            "DATE '2024-01-01', 1, 0) * LANCACONTABIL2.VALOR) FROM LANCACONTABIL2 JOIN "
                                            "LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO WHERE "
                                            "LANCACONTABIL1.DATA <= DATE '2024-12-31' AND (1=1) GROUP BY 1"))
                    .toUtf8()
                    .constData());
    std::printf("plano do GROUP BY pela conta:\n%s\n", plano(banco, comIndice).toUtf8().constData());
    std::printf("plano do GROUP BY natural:\n%s\n", plano(banco, semIndice).toUtf8().constData());
    return 0;
}
