/*
 * Shared helpers for the book benchmarks: reading command-line options, opening or generating the
 * book, and measuring time and memory. abreOuGeraLivro opens an existing file as it is; otherwise
 * it creates the database, migrates it and hands it to geraLivro. geraLivro runs criaPlano first,
 * because that writes BENCH_ANALITICAS, the dense index of analytic accounts. criaLancamentos then
 * reads that index through a server-side block, once per year. Finally, COMPACTA_SALDOMENSAL is
 * queried to fold the increments the triggers left. mede and medeMelhorDeTres pair segundos with
 * cpuSegundos to report clock and processor time side by side.
 */
#include "livro_gerado.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "schema/migrator.h"

namespace bench_support {

// Only the first occurrence of nome counts. The result is empty when nome is absent or is the last
// argument: {"--db", "x.fdb"} gives "x.fdb", while {"--db"} gives an empty string.
QString opcao(const QStringList& args, const QString& nome) {
    const qsizetype i = args.indexOf(nome);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

QString caminhoDoLivro(const QStringList& args, const QString& pastaTemporaria) {
    const QString banco = opcao(args, QStringLiteral("--db"));
    // An empty --db value also falls back to livro.fdb in the temporary folder.
    return banco.isEmpty() ? QDir(pastaTemporaria).filePath(QStringLiteral("livro.fdb")) : banco;
}

std::unique_ptr<fb::Attachment> abreOuGeraLivro(const QString& banco, const QStringList& args,
                                                const FormaDoLivro& forma) {
    fb::ConnectionParams params;
    params.location = banco;
    params.name = QStringLiteral("Contabil");
    // An existing file is opened without migrating or regenerating it, so --linhas has no effect
    // on a reused book.
    if (QFile::exists(banco)) {
        std::printf("livro reaproveitado: %s\n", banco.toUtf8().constData());
        return fb::Attachment::open(params);
    }
    auto att = fb::Attachment::create(params);
    schema::applyMigrations(*att, QStringLiteral("contabil"));
    const QString linhas = opcao(args, QStringLiteral("--linhas"));
    // toInt yields 0 for a non-numeric --linhas, which generates a book with the chart and centres
    // but no posting lines.
    geraLivro(*att, linhas.isEmpty() ? 1000000 : linhas.toInt(), forma);
    return att;
}

double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

double cpuSegundos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Seconds and microseconds of user and system time are summed separately, then joined into one
    // fractional second count.
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double mede(const char* nome, const std::function<QString()>& f, int largura) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuSegundos();
    // The detail string is built inside f, so building it is part of both the clock and the
    // processor time printed.
    const QString detalhe = f();
    const double s = segundos(t);
    std::printf("%-*s %7.3f s (processo %.3f s)  %s\n", largura, nome, s, cpuSegundos() - cpu0, detalhe.toUtf8().constData());
    return s;
}

double medeMelhorDeTres(const char* nome, const std::function<QString()>& f, int largura) {
    // The first run is untimed and its result discarded.
    f();
    // melhor starts at 1e9, so the first timed run always becomes the best. cpuMelhor records the
    // processor time of the fastest run only.
    double melhor = 1e9, pior = 0, cpuMelhor = 0;
    QString detalhe;
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpuSegundos();
        // The detail printed comes from the last run, not the fastest. With runs of 1.2, 0.9 and
        // 1.0 s, it prints 0.9 as the best and 1.2 as the slowest.
        detalhe = f();
        const double s = segundos(t);
        pior = std::max(pior, s);
        if (s < melhor) {
            melhor = s;
            cpuMelhor = cpuSegundos() - cpu0;
        }
    }
    std::printf("%-*s %7.3f s (processo %.3f s; pior %.3f s)  %s\n", largura, nome, melhor, cpuMelhor, pior,
                detalhe.toUtf8().constData());
    return melhor;
}

long picoMemoriaMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux, ru_maxrss is in kilobytes, and the integer division truncates to whole megabytes.
    return u.ru_maxrss / 1024;
}

bool zeraPicoMemoria() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    // Writing 5 asks the kernel to reset this process's peak resident size. The file is closed
    // even when the write fails, and the result is true only if opening, writing and closing all
    // succeed.
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// Groups 1..5 -> 3 (2 digits) -> 3 (3 digits) -> 5 (5 digits) -> analytic accounts (8 digits).
int criaPlano(fb::Attachment& att, const FormaDoLivro& forma) {
    {
        fb::Transaction ddl(att);
        // The table is created and committed in its own transaction, before the INSERT statements
        // below are prepared against it.
        att.executeImmediate(ddl, QStringLiteral("CREATE TABLE BENCH_ANALITICAS (I INTEGER NOT NULL PRIMARY KEY, "
                                                 "CODIGO INTEGER NOT NULL)"));
        ddl.commit();
    }
    fb::Transaction tx(att);
    // BENCH_ANALITICAS maps a dense index 0..analiticas-1 to each analytic account's
    // CODIGOCONTABIL. This lets the posting block pick an account with a single MOD.
    fb::Statement lista(att, tx, QStringLiteral("INSERT INTO BENCH_ANALITICAS (I, CODIGO) VALUES (:I, :C)"));
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    int codigo = 0, analiticas = 0;
    auto add = [&](const QString& contas, bool analitica) {
        // Codes are numbered 1.. in creation order. For example, the first analytic account
        // (11101001) is preceded by its four synthetic parents, so it gets code 5 and index 0.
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
                    // With the default of 12, there are 5 × 3 × 3 × 5 = 225 five-digit accounts
                    // and 2,700 analytic accounts. Each group spans 598 codes.
                    for (int d = 1; d <= forma.analiticasPorGrupo; ++d)
                        add(n4 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')), true);
                }
            }
        }
    }
    fb::Statement cc(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
    for (int c = 1; c <= 50; ++c) cc.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
    // The same statement is rebound for centre 999, which is added after 1..50 only when
    // centroDeFechamento is set.
    if (forma.centroDeFechamento) cc.bind("C", 999).bind("N", QStringLiteral("FECHAMENTO")).execute();
    tx.commit();
    return analiticas;
}

// Postings written by the server itself, evenly over the five years: three in four have two
// lines, one in four has four (two debits, two credits); a third of the lines go to the 30
// busiest accounts (cash and banks); one line in five has a centre left empty.
void criaLancamentos(fb::Attachment& att, int linhas, int ano, int analiticas) {
    // The whole year's postings run as one server-side block in a single transaction. X restarts
    // at 4242 on every call, so each year repeats the same sequence of accounts and amounts.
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
                SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X / 3, %3) INTO :CONTA;
            INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, USER1, DATA1)
            VALUES (:N, :CONTA, IIF(:J < :K, 'D', 'C'), :V, :CC,
                    IIF(MOD(:X, 7) = 0, 'COMPLEMENTO DA LINHA', NULL), 1, CURRENT_TIMESTAMP);
            J = J + 1;
        END
        FEITAS = FEITAS + 2 * K;
    END
END)");
    // %1 is the target number of lines, %2 the year and %3 the count of analytic accounts. In the
    // block, DIAS is the year's length (366 for 2024) and spreads the dates evenly by FEITAS/ALVO.
    // All lines of a posting share the amount V: the first K are debits and the rest credits, so
    // each posting balances. CC values above 50 become NULL. FEITAS advances by 2 × K, so a year
    // can overshoot the target by up to three lines.
    att.executeImmediate(tx, bloco.arg(linhas).arg(ano).arg(analiticas));
    tx.commit();
}

void geraLivro(fb::Attachment& att, int linhas, const FormaDoLivro& forma) {
    QElapsedTimer t;
    t.start();
    const int analiticas = criaPlano(att, forma);
    // Lines are split evenly by integer division: 1,000,000 over five years gives 200,000 per
    // year. A remainder (e.g. from 1,000,003) is never generated, although the summary still
    // prints the requested linhas.
    const int anos = forma.ultimoAno - forma.primeiroAno + 1;
    for (int ano = forma.primeiroAno; ano <= forma.ultimoAno; ++ano) {
        criaLancamentos(att, linhas / anos, ano, analiticas);
        std::printf("  %d: %d linhas geradas (%.0f s)\n", ano, linhas / anos, segundos(t));
        std::fflush(stdout);
    }
    std::printf("livro gerado: %d contas analiticas, %d centros, %d linhas em %d-%d (%.0f s)\n", analiticas,
                forma.centroDeFechamento ? 51 : 50, linhas, forma.primeiroAno, forma.ultimoAno, segundos(t));
    // The triggers left one increment per line in SALDOMENSAL: fold them as a nightly job would.
    QElapsedTimer c;
    c.start();
    fb::Transaction tx(att);
    fb::Statement st(att, tx, QStringLiteral("SELECT LIDAS, GRAVADAS FROM COMPACTA_SALDOMENSAL"));
    auto rs = st.executeQuery();
    // The result of next() is not checked. value_or(0) prints 0 for a missing or null count, and
    // the commit below keeps the folded balances.
    rs.next();
    std::printf("saldos mensais compactados: %d incrementos em %d linhas (%.1f s)\n", rs.getInt(0).value_or(0),
                rs.getInt(1).value_or(0), segundos(c));
    tx.commit();
}

}  // namespace bench_support
