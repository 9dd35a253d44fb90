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

namespace {

double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// Processor time of this process (user + system): on a busy machine it says more than the clock.
double cpuSegundos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long picoMemoriaMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Groups 1..5 -> 3 (2 digits) -> 3 (3 digits) -> 5 (5 digits) -> 12 analytic (8 digits): 2,990 accounts.
int criaPlano(fb::Attachment& att) {
    {
        fb::Transaction ddl(att);
        att.executeImmediate(ddl, QStringLiteral("CREATE TABLE BENCH_ANALITICAS (I INTEGER NOT NULL PRIMARY KEY, "
                                                 "CODIGO INTEGER NOT NULL)"));
        ddl.commit();
    }
    fb::Transaction tx(att);
    fb::Statement lista(att, tx, QStringLiteral("INSERT INTO BENCH_ANALITICAS (I, CODIGO) VALUES (:I, :C)"));
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    int codigo = 0, analiticas = 0;
    auto add = [&](const QString& contas, bool analitica) {
        st.bind("C", ++codigo).bind("K", contas).bind("N", QStringLiteral("CONTA GERADA ") + contas);
        st.bind("T", analitica ? QStringLiteral("S") : QStringLiteral("N")).execute();
        if (analitica) lista.bind("I", analiticas++).bind("C", codigo).execute();
    };
    for (int g = 1; g <= 5; ++g) {
        const QString n1 = QString::number(g);
        add(n1, false);
        for (int a = 1; a <= 3; ++a) {
            const QString n2 = n1 + QString::number(a);
            add(n2, false);
            for (int b = 1; b <= 3; ++b) {
                const QString n3 = n2 + QString::number(b);
                add(n3, false);
                for (int c = 1; c <= 5; ++c) {
                    const QString n4 = n3 + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
                    add(n4, false);
                    for (int d = 1; d <= 12; ++d) add(n4 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')), true);
                }
            }
        }
    }
    fb::Statement cc(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
    for (int c = 1; c <= 50; ++c) cc.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
    tx.commit();
    return codigo;
}

// Postings written by the server itself, evenly over the five years: three in four have two
// lines, one in four has four (two debits, two credits); a third of the lines go to the 30
// busiest accounts (cash and banks); one line in five has a centre left empty.
void criaLancamentos(fb::Attachment& att, int linhas, int ano) {
    fb::Transaction tx(att);
    const QString bloco = QStringLiteral(R"(
EXECUTE BLOCK
AS
DECLARE ALVO INTEGER = %1;
DECLARE FEITAS INTEGER = 0;
DECLARE PRIMEIRO DATE = DATE '%2-01-01';
DECLARE DIAS INTEGER;
DECLARE X BIGINT = 4242;
DECLARE N INTEGER;
DECLARE K INTEGER;
DECLARE J INTEGER;
DECLARE CONTA INTEGER;
DECLARE V NUMERIC(18,2);
DECLARE CC INTEGER;
DECLARE DIA DATE;
BEGIN
    DIAS = DATEDIFF(DAY FROM PRIMEIRO TO DATEADD(1 YEAR TO PRIMEIRO));
    WHILE (FEITAS < ALVO) DO
    BEGIN
        DIA = DATEADD(CAST(FEITAS * 1.0 / ALVO * DIAS AS INTEGER) DAY TO PRIMEIRO);
        X = MOD(X * 1103515245 + 12345, 2147483648);
        K = IIF(MOD(X, 4) = 0, 2, 1);
        X = MOD(X * 1103515245 + 12345, 2147483648);
        V = MOD(X, 2000000) / 100.00 + 0.01;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        CC = MOD(X, 60);
        IF (CC > 50) THEN CC = NULL;
        INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1)
        VALUES (:DIA, 'PAGAMENTO DE FORNECEDOR CONFORME NOTA FISCAL ' || :FEITAS, 1, CURRENT_TIMESTAMP)
        RETURNING NUMERO INTO :N;
        J = 0;
        WHILE (J < 2 * K) DO
        BEGIN
            X = MOD(X * 1103515245 + 12345, 2147483648);
            IF (MOD(X, 3) = 0) THEN
                SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X / 3, 30) INTO :CONTA;
            ELSE
                SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X / 3, 2700) INTO :CONTA;
            INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, USER1, DATA1)
            VALUES (:N, :CONTA, IIF(:J < :K, 'D', 'C'), :V, :CC,
                    IIF(MOD(:X, 7) = 0, 'COMPLEMENTO DA LINHA', NULL), 1, CURRENT_TIMESTAMP);
            J = J + 1;
        END
        FEITAS = FEITAS + 2 * K;
    END
END)");
    att.executeImmediate(tx, bloco.arg(linhas).arg(ano));
    tx.commit();
}

void geraLivro(fb::Attachment& att, int linhas) {
    QElapsedTimer t;
    t.start();
    const int contas = criaPlano(att);
    for (int ano = 2020; ano <= 2024; ++ano) {
        criaLancamentos(att, linhas / 5, ano);
        std::printf("  %d: %d linhas geradas (%.0f s)\n", ano, linhas / 5, segundos(t));
        std::fflush(stdout);
    }
    std::printf("livro gerado: %d contas, 50 centros, %d linhas em 2020-2024 (%.0f s)\n", contas, linhas, segundos(t));
    // The triggers left one increment per line in SALDOMENSAL: fold them as a nightly job would.
    QElapsedTimer c;
    c.start();
    fb::Transaction tx(att);
    fb::Statement st(att, tx, QStringLiteral("SELECT LIDAS, GRAVADAS FROM COMPACTA_SALDOMENSAL"));
    auto rs = st.executeQuery();
    rs.next();
    std::printf("saldos mensais compactados: %d incrementos em %d linhas (%.1f s)\n", rs.getInt(0).value_or(0),
                rs.getInt(1).value_or(0), segundos(c));
    tx.commit();
}

// Rows of a query over the last year; `lerTudo` also reads every column as text (blobs included).
qint64 contaLinhas(fb::Attachment& att, const QString& sql, bool lerTudo = false) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    if (sql.contains(QStringLiteral(":DE"))) st.bind("DE", QDate(2024, 1, 1)).bind("ATE", QDate(2024, 12, 31));
    auto rs = st.executeQuery();
    qint64 n = 0, tamanho = 0;
    while (rs.next()) {
        ++n;
        if (lerTudo)
            for (int i = 0; i < rs.columnCount(); ++i) tamanho += rs.text(i).size();
    }
    return lerTudo ? n + 0 * tamanho : n;
}

double cronometra(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return segundos(t);
}

int paginasDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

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
    auto opcao = [&args](const QString& nome) {
        const qsizetype i = args.indexOf(nome);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const int linhas = opcao(QStringLiteral("--linhas")).isEmpty() ? 1000000 : opcao(QStringLiteral("--linhas")).toInt();
    const bool comPdf = !args.contains(QStringLiteral("--sem-pdf"));
    QTemporaryDir dir;
    QString banco = opcao(QStringLiteral("--db"));
    if (banco.isEmpty()) banco = dir.filePath(QStringLiteral("livros.fdb"));
    fb::ConnectionParams params;
    params.location = banco;
    params.name = QStringLiteral("Contabil");
    std::unique_ptr<fb::Attachment> att;
    if (QFile::exists(banco)) {
        att = fb::Attachment::open(params);
        std::printf("livro reaproveitado: %s\n", banco.toUtf8().constData());
    } else {
        att = fb::Attachment::create(params);
        schema::applyMigrations(*att, QStringLiteral("contabil"));
        geraLivro(*att, linhas);
    }
    const QDate de(2024, 1, 1), ate(2024, 12, 31);
    const QString mascara = reports::kMascaraPadrao;
    if (const QString sql = opcao(QStringLiteral("--consulta")); !sql.isEmpty()) {
        qint64 n = 0;
        const double t = cronometra([&] { n = contaLinhas(*att, sql, args.contains(QStringLiteral("--ler"))); });
        std::printf("consulta: %lld linhas em %.3f s\n", static_cast<long long>(n), t);
        return 0;
    }
    const bool soRazao = opcao(QStringLiteral("--somente")) == u"razao";

    // Raw scans for comparison: one grouped pass with a natural scan, and the same grouping
    // walking the account index.
    const QString semIndice = QStringLiteral(
        "SELECT CODIGOCONTABIL + 0, SUM(CAST(VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 GROUP BY 1");
    const QString comIndice = QStringLiteral(
        "SELECT CODIGOCONTABIL, SUM(CAST(VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 GROUP BY CODIGOCONTABIL");
    if (!soRazao) {
        // Trial balance of the last year, every account, grade "Todos".
        reports::FiltroBalancete filtroB;
        filtroB.de = de;
        filtroB.ate = ate;
        filtroB.grau = reports::GrauBalancete::Todos;
        reports::montaBalancete(*att, filtroB, mascara);  // warm the page cache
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
        centros.centros = costs::CostCentreSelection::list({1, 2, 3, 5, 8, 13});
        std::printf("balancete 2024 com 6 centros de custo (das linhas): %.3f s\n",
                    cronometra([&] { reports::montaBalancete(*att, centros, mascara); }));

        const QString juncao = QStringLiteral(
            "SELECT LANCACONTABIL2.CODIGOCONTABIL + 0, SUM(CAST(LANCACONTABIL2.VALOR AS NUMERIC(18,2))) FROM LANCACONTABIL2 "
            "JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO WHERE LANCACONTABIL1.DATA <= :ATE "
            "AND LANCACONTABIL1.DATA >= :DE - 100000 GROUP BY 1");
        const double tSem = cronometra([&] { contaLinhas(*att, semIndice); });
        const double tCom = cronometra([&] { contaLinhas(*att, comIndice); });
        const double tJuncao = cronometra([&] { contaLinhas(*att, juncao); });
        std::printf("GROUP BY cru (varredura natural + ordenação): %.3f s\n", tSem);
        std::printf("GROUP BY cru (caminhando o índice da conta): %.3f s\n", tCom);
        std::printf("GROUP BY com junção ao cabeçalho (sem a soma do balancete): %.3f s\n", tJuncao);

        // The same postings through the ledger program.
        double tLedger = 0, tExporta = 0;
        const QString journal = dir.filePath(QStringLiteral("livro.ledger"));
        if (!QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty()) {
            tExporta = cronometra([&] { reports::exportaDiarioLedger(*att, journal); });
            tLedger = cronometra([&] {
                QProcess p;
                p.start(QStringLiteral("ledger"), {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("-b"),
                                                   QStringLiteral("2024/01/01"), QStringLiteral("-e"), QStringLiteral("2025/01/01")});
                p.waitForFinished(-1);
                p.readAllStandardOutput();
            });
            std::printf("exportação para o ledger: %.1f s; ledger bal 2024: %.3f s\n", tExporta, tLedger);
        } else {
            std::printf("ledger não instalado: comparação omitida\n");
        }
        std::printf("\nlado a lado (s): balancete %.3f | balancete das linhas %.3f | GROUP BY cru %.3f | GROUP BY pelo índice %.3f"
                    " | ledger bal %.3f\n",
                    melhor, tLinhas, tSem, tCom, tLedger);
        std::printf("razões: balancete/GROUP BY cru = %.2f; balancete/ledger bal = %.3f; das linhas/GROUP BY cru = %.2f;"
                    " GROUP BY índice/natural = %.2f\n",
                    melhor / tSem, tLedger > 0 ? melhor / tLedger : 0.0, tLinhas / tSem, tCom / tSem);
    }

    // Ledger of the last year, every account.
    reports::FiltroRazao fr;
    fr.de = de;
    fr.ate = ate;
    fr.mostrarSemMovimento = false;
    qint64 registros = 0;
    const double cpuAntes = cpuSegundos();
    const double tRazao = cronometra([&] {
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

    att.reset();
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
