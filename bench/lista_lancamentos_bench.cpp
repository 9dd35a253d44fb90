// The posting listing of one month to PDF: a generated month of 50,000 posting lines (about
// 20,000 postings of two or three lines over 300 accounts and 20 cost centres, a third of the
// lines with a history of their own). Prints the data-ready time (the whole stream pulled),
// the PDF's pages per second and the peak memory, with and without the cost-centre grouping.
//
//   lista_lancamentos_bench [--linhas N] [--db ARQ.fdb]

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/fonts.h"
#include "report_engine/report_export.h"
#include "reports/lista_lancamentos.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_lista_lancamentos.h"
#include "schema/migrator.h"

namespace {

// Reports the process's peak resident size, which getrusage gives in kilobytes; dividing by 1024
// yields megabytes. Since it is a peak, later readings can only stay equal or grow.
long picoMemoriaMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Runs pdfinfo and parses the number after the six-character "Pages:" prefix. It returns 0 if the
// tool fails or prints no such line.
int paginasDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return 0;
}

// 300 analytic accounts 1xxxxxxx..4xxxxxxx and 20 cost centres, then `linhas` lines in March 2024.
void geraMes(fb::Attachment& att, int linhas) {
    // Accounts, centres and every posting go into a single transaction that is committed at the
    // end.
    fb::Transaction tx(att);
    {
        fb::Statement conta(att, tx,
                            QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                           "VALUES (:C, :K, :N, 'S', '01')"));
        // CONTAS begins with 1 + i % 4 followed by 1010000 + i. So i = 4 gives "11010004" and i =
        // 5 gives "21010005".
        for (int i = 1; i <= 300; ++i)
            conta.bind("C", i)
                .bind("K", QStringLiteral("%1%2").arg(1 + i % 4).arg(1010000 + i))
                .bind("N", QStringLiteral("CONTA GERADA NUMERO %1 DO PLANO").arg(i))
                .execute();
        fb::Statement centro(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
        for (int c = 1; c <= 20; ++c) centro.bind("C", c).bind("N", QStringLiteral("CENTRO DE CUSTO %1").arg(c)).execute();
        fb::Statement cab(att, tx,
                          QStringLiteral("INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                                         "VALUES (:N, :D, :H, 1, CURRENT_TIMESTAMP)"));
        fb::Statement lin(att, tx,
                          QStringLiteral("INSERT INTO LANCACONTABIL2 (SEQUENCIA, NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, "
                                         "HISTORICO, USER1, DATA1) VALUES (:S, :N, :C, :T, :V, :CC, :H, 1, CURRENT_TIMESTAMP)"));
        // The fixed seed makes every run produce the same month. proximo wraps in unsigned 32-bit
        // arithmetic and returns a value in [0, m).
        unsigned x = 2024;
        auto proximo = [&x](unsigned m) {
            x = x * 1103515245u + 12345u;
            return (x >> 8) % m;
        };
        int seq = 0, numero = 0;
        // A posting adds two or three lines, so the final seq can exceed linhas by up to two.
        while (seq < linhas) {
            ++numero;
            const QDate dia = QDate(2024, 3, 1).addDays(static_cast<int>(proximo(31)));
            cab.bind("N", numero).bind("D", dia).bind("H", QStringLiteral("Lançamento gerado %1 referente a serviços").arg(numero)).execute();
            // Amounts range from 100 to 5,000,099 cents, and one centre is shared by all lines of
            // the posting.
            const qint64 centavos = 100 + proximo(5000000);
            const int cc = 1 + static_cast<int>(proximo(20));
            const bool tres = proximo(3) == 0 && centavos > 1;
            // In a three-line posting the debit is split into two credits. For 1000 cents these
            // are 333 and 667, which sum back to the debit.
            const qint64 parte = tres ? centavos / 3 : centavos;
            auto linha = [&](int conta, const char* lado, qint64 valor) {
                // SEQUENCIA increases across the whole month and is not restarted per posting.
                lin.bind("S", ++seq).bind("N", numero).bind("C", conta).bind("T", QString::fromLatin1(lado));
                lin.bind("V", money::Money::fromCents(valor)).bind("CC", cc);
                // About a third of the lines get their own history; the rest bind a null QVariant.
                lin.bind("H", proximo(3) == 0 ? QVariant(QStringLiteral("Partida com histórico próprio %1").arg(seq)) : QVariant());
                lin.execute();
            };
            // Each call draws from the generator both for the account and, inside linha, for the
            // history. The order of these calls therefore fixes the generated data.
            linha(1 + static_cast<int>(proximo(300)), "D", centavos);
            linha(1 + static_cast<int>(proximo(300)), "C", parte);
            if (tres) linha(1 + static_cast<int>(proximo(300)), "C", centavos - parte);
        }
        std::printf("gerado: %d lançamentos, %d partidas em 03/2024\n", numero, seq);
    }
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering makes each result line appear as soon as it is printed, even when output is
    // piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    report_engine::useOffscreenPlatformWithoutDisplay();
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Returns the argument following the option name. It returns an empty string when the option
    // is absent or is the last argument.
    auto opcao = [&args](const QString& nome) {
        const qsizetype i = args.indexOf(nome);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    // Without --linhas the month has 50,000 lines. A non-numeric value converts to 0.
    const int linhas = opcao(QStringLiteral("--linhas")).isEmpty() ? 50000 : opcao(QStringLiteral("--linhas")).toInt();
    QTemporaryDir dir;
    QString banco = opcao(QStringLiteral("--db"));
    if (banco.isEmpty()) banco = dir.filePath(QStringLiteral("lista.fdb"));
    fb::ConnectionParams params;
    params.location = banco;
    params.name = QStringLiteral("Contabil");
    std::unique_ptr<fb::Attachment> att;
    // An existing file is reused as it stands; neither migrations nor generation run, so --linhas
    // has no effect on it.
    if (QFile::exists(banco)) {
        att = fb::Attachment::open(params);
    } else {
        att = fb::Attachment::create(params);
        schema::applyMigrations(*att, QStringLiteral("contabil"));
        geraMes(*att, linhas);
    }
    // Peak memory is sampled before any report so it can be compared with the peaks printed after
    // each pass.
    const long memoriaAntes = picoMemoriaMb();
    // The grouped listing runs first, then the ungrouped one, both over all of March 2024.
    for (bool agrupar : {true, false}) {
        reports::FiltroListaLancamentos f;
        f.inicial = QDate(2024, 3, 1);
        f.final_ = QDate(2024, 3, 31);
        f.agrupar = agrupar;
        // abre is a factory, and each call opens a fresh stream. The count below pulls one stream,
        // and the report opens its own, so the PDF time includes reading the data again.
        auto abre = reports::fonteListaLancamentos(*att, f, reports::kMascaraPadrao);
        QElapsedTimer t;
        t.start();
        int registros = 0;
        for (auto fonte = abre(); fonte->next();) ++registros;
        const double dados = t.nsecsElapsed() / 1e9;
        report_engine::PageFrameInfo quadro;
        quadro.razaoSocial = QStringLiteral("EMPRESA DE TESTE DO BENCHMARK LTDA");
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        t.restart();
        // Both passes write to the same file, so the second overwrites the first after its pages
        // are counted.
        report_engine::exportReport(reports::relatorioListaLancamentos(abre, f, quadro, QStringLiteral("Todos")), pdf);
        const double s = t.nsecsElapsed() / 1e9;
        const int paginas = paginasDoPdf(pdf);
        std::printf("listagem %s: %d registros prontos em %.2f s; PDF de %d páginas em %.1f s = %.1f páginas/s "
                    "(pico de memória %ld MB; antes do relatório %ld MB)\n",
                    agrupar ? "agrupada por centro" : "sem agrupar", registros, dados, paginas, s, paginas / s,
                    picoMemoriaMb(), memoriaAntes);
    }
    return 0;
}
