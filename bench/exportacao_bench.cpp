// Times the text export of postings on a generated year: "Padrão" of 500,000 posting lines
// (target: 10 s) and "TOTVS" of the same 250,000 postings, each streamed to a file in a
// scratch folder, in a scratch embedded database.
//
//   exportacao_bench [lines]   (default 500000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "exports/exportacao_lancamentos.h"
#include "exports/exportacao_plano.h"
#include "schema/migrator.h"

namespace {

// Five groups of 3 × 3 × 4 × 10 analytic accounts (about 1,000 accounts).
void createChart(fb::Attachment& att) {
    // One transaction for the whole chart, committed once.
    fb::Transaction tx(att);
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    int codigo = 0;
    // An account is analytic (TIPO 'S') exactly when its code has eight characters, the fifth
    // level.
    auto add = [&](const QString& contas) {
        st.bind("C", ++codigo).bind("K", contas).bind("N", QStringLiteral("CONTA ") + contas);
        st.bind("T", contas.size() == 8 ? QStringLiteral("S") : QStringLiteral("N")).execute();
    };
    // As in the loops of the trial-balance benchmark: 409 accounts per group and 2,045 in all;
    // codigo runs 1..2045.
    for (int g = 1; g <= 5; ++g) {
        const QString l1 = QString::number(g);
        add(l1);
        for (int a = 1; a <= 3; ++a) {
            const QString l2 = l1 + QString::number(a);
            add(l2);
            for (int b = 1; b <= 3; ++b) {
                const QString l3 = l2 + QString::number(b);
                add(l3);
                for (int c = 1; c <= 4; ++c) {
                    const QString l4 = l3 + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
                    add(l4);
                    for (int d = 1; d <= 10; ++d) add(l4 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')));
                }
            }
        }
    }
    tx.commit();
}

// Two-line postings over 2024, written by the server itself; every fourth line has a history
// of its own. Accounts are analytic codes picked from a fixed linear congruential sequence.
void createPostings(fb::Attachment& att, int lines) {
    // The block uses MOD(X, 366) to cover every day of 2024, a leap year; it adds 0.01 to V so no
    // amount is zero; it picks each account as the first analytic code at or above MOD(X, 1000);
    // and it sets a debit-line centre and history only by I (centre MOD(I, 7), with 0 becoming
    // NULL; history on even I), never on the credit line.
    fb::Transaction tx(att);
    // One immediate statement: the block's ":VARIABLE" references are not placeholders; the
    // value put into it is the program's integer.
    const QString block = QStringLiteral(R"(
EXECUTE BLOCK
AS
DECLARE POSTINGS INTEGER = %1;
DECLARE I INTEGER = 0;
DECLARE X BIGINT = 12345;
DECLARE N INTEGER;
DECLARE DEB INTEGER;
DECLARE CRE INTEGER;
DECLARE V NUMERIC(18,2);
DECLARE DIA DATE;
BEGIN
    WHILE (I < POSTINGS) DO
    BEGIN
        X = MOD(X * 1103515245 + 12345, 2147483648);
        DIA = DATEADD(MOD(X, 366) DAY TO DATE '2024-01-01');
        X = MOD(X * 1103515245 + 12345, 2147483648);
        SELECT FIRST 1 CODIGOCONTABIL FROM PLANOCONTAS WHERE CHAR_LENGTH(CONTAS) = 8 AND CODIGOCONTABIL >= MOD(:X, 1000)
            ORDER BY CODIGOCONTABIL INTO :DEB;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        SELECT FIRST 1 CODIGOCONTABIL FROM PLANOCONTAS WHERE CHAR_LENGTH(CONTAS) = 8 AND CODIGOCONTABIL >= MOD(:X, 1000)
            ORDER BY CODIGOCONTABIL INTO :CRE;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        V = MOD(X, 1000000) / 100.00 + 0.01;
        INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1)
        VALUES (:DIA, 'PAGAMENTO REF. NOTA FISCAL ' || :I || ' DO FORNECEDOR', 1, CURRENT_TIMESTAMP) RETURNING NUMERO INTO :N;
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, USER1, DATA1)
        VALUES (:N, :DEB, 'D', :V, NULLIF(MOD(:I, 7), 0), IIF(MOD(:I, 2) = 0, 'PARCELA ' || :I, NULL), 1, CURRENT_TIMESTAMP);
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1)
        VALUES (:N, :CRE, 'C', :V, NULL, 1, CURRENT_TIMESTAMP);
        I = I + 1;
    END
END)");
    // Two lines per posting, so 500000 lines become 250,000 postings.
    att.executeImmediate(tx, block.arg(lines / 2));
    tx.commit();
}

// ru_maxrss is the process's peak resident size since start, taken here as kilobytes as Linux
// reports it, so dividing by 1024 gives MB.
long picoDeMemoriaMb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

// The rate is lines per wall-clock second; the file size is in decimal MB (bytes / 1e6); the
// memory peak covers the whole process, data generation included.
void mede(fb::Attachment& att, const QString& nome, const exports::FiltroExportacao& f, const QString& arquivo) {
    QElapsedTimer t;
    t.start();
    const exports::ResultadoExportacao r = exports::exportaLancamentos(att, f, data::MascaraContabil(), arquivo);
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("%s: %lld linhas em %.2f s (%.0f linhas/s), %.1f MB, memória máxima %ld MB\n", nome.toUtf8().constData(),
                static_cast<long long>(r.linhas), s, r.linhas / s, QFileInfo(arquivo).size() / 1e6, picoDeMemoriaMb());
}

// Where the time of the "Padrão" export goes: the count, and the bare walk of its rows with the
// histories read as blobs (one open, read and close per row) or as short strings.
void medePartes(fb::Attachment& att) {
    // Shared FROM/WHERE, so every variant walks the same rows of 2024 that the export reads.
    const QString de = QStringLiteral(
        " FROM LANCACONTABIL2 L2 INNER JOIN LANCACONTABIL1 L1 ON (L1.NUMERO = L2.NUMERO)"
        " WHERE (L1.DATA BETWEEN DATE '2024-01-01' AND DATE '2024-12-31')");
    // Each variant gets its own read-only transaction and includes prepare time; with leTextos,
    // every column is read as text and its length summed, so the values, blobs included, are
    // actually fetched rather than skipped.
    auto percorre = [&](const char* nome, const QString& sql, bool leTextos) {
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        QElapsedTimer t;
        t.start();
        fb::Statement st(att, tx, sql);
        auto rs = st.executeQuery();
        qint64 n = 0, caracteres = 0;
        while (rs.next()) {
            ++n;
            if (leTextos)
                for (int i = 0; i < rs.columnCount(); ++i) caracteres += rs.text(i).size();
        }
        std::printf("  %s: %lld linhas em %.2f s (%lld caracteres)\n", nome, static_cast<long long>(n),
                    t.nsecsElapsed() / 1e9, static_cast<long long>(caracteres));
    };
    // A single row; it times the join and filter without fetching any row data.
    percorre("contagem", QStringLiteral("SELECT COUNT(*)") + de, false);
    percorre("linhas sem históricos", QStringLiteral("SELECT L1.NUMERO, L1.DATA, L2.CODIGOCONTABIL, L2.VALOR, L2.TIPO") + de, true);
    percorre("históricos como blobs", QStringLiteral("SELECT L1.HISTORICO, L2.HISTORICO") + de, true);
    // Histories of up to 4000 characters come back inline as VARCHAR, and longer ones as blobs in
    // a separate column, so each history fills exactly one of its two columns.
    percorre("históricos como textos curtos",
             QStringLiteral("SELECT IIF(CHAR_LENGTH(L1.HISTORICO) <= 4000, CAST(L1.HISTORICO AS VARCHAR(4000) CHARACTER SET UTF8), NULL),"
                            " IIF(CHAR_LENGTH(L1.HISTORICO) > 4000, L1.HISTORICO, NULL),"
                            " IIF(CHAR_LENGTH(L2.HISTORICO) <= 4000, CAST(L2.HISTORICO AS VARCHAR(4000) CHARACTER SET UTF8), NULL),"
                            " IIF(CHAR_LENGTH(L2.HISTORICO) > 4000, L2.HISTORICO, NULL)") + de,
             true);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0 lines.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 500000;
    QTemporaryDir dir;
    fb::ConnectionParams params;
    params.location = dir.filePath(QStringLiteral("bench.fdb"));
    params.name = QStringLiteral("Contabil");
    auto att = fb::Attachment::create(params);
    schema::applyMigrations(*att, QStringLiteral("contabil"));

    QElapsedTimer timer;
    timer.start();
    createChart(*att);
    createPostings(*att, lines);
    std::printf("dados: %d linhas de lançamento em 2024, geradas em %.1f s\n", lines, timer.nsecsElapsed() / 1e9);

    const exports::FiltroExportacao padrao{QDate(2024, 1, 1), QDate(2024, 12, 31), exports::Layout::Padrao, false};
    const exports::FiltroExportacao totvs{QDate(2024, 1, 1), QDate(2024, 12, 31), exports::Layout::Totvs, false};
    // The second run overwrites the same file, showing the time with the database pages already
    // cached.
    mede(*att, QStringLiteral("Padrão (meta: 500.000 linhas em até 10 s)"), padrao, dir.filePath("LANCAMENTOS.TXT"));
    mede(*att, QStringLiteral("Padrão, segunda vez"), padrao, dir.filePath("LANCAMENTOS.TXT"));
    std::printf("partes do Padrão:\n");
    medePartes(*att);
    // The same postings in the other layout, to a separate file.
    mede(*att, QStringLiteral("TOTVS"), totvs, dir.filePath("TOTVS.TXT"));

    QElapsedTimer plano;
    plano.start();
    // The chart export reports its row count in linhas, like the posting export.
    const auto r = exports::exportaPlano(*att, dir.filePath("PLANO.TXT"));
    std::printf("Plano de contas: %lld contas em %.3f s\n", static_cast<long long>(r.linhas), plano.nsecsElapsed() / 1e9);
    att->dropDatabase();
    return 0;
}
