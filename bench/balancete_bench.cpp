// Times BALANCETEGERAL over one year on a generated chart (~2,000 accounts) with 200,000
// posting lines spread over three years, in a scratch embedded database.
//
//   balancete_bench [lines]   (default 200000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/condicoes_lancamento.h"
#include "schema/migrator.h"

namespace {

// Groups 1..5 -> 3 children (2 digits) -> 3 (3 digits) -> 4 (5 digits) -> 10 analytic (8 digits).
int createChart(fb::Attachment& att) {
    {
        // Numbered list of the analytic accounts, for picking one at random in the generator.
        fb::Transaction ddl(att);
        // BENCH_ANALITICAS gives each analytic account a gapless index I, so the posting block can
        // pick one with a single keyed lookup on MOD(X, 1800), where 1800 is the analytic count
        // the loops below produce.
        att.executeImmediate(ddl, QStringLiteral("CREATE TABLE BENCH_ANALITICAS (I INTEGER NOT NULL PRIMARY KEY, "
                                                 "CODIGO INTEGER NOT NULL)"));
        // The table is committed in its own transaction before the next transaction inserts into
        // it.
        ddl.commit();
    }
    // One transaction holds every chart row and every BENCH_ANALITICAS row, committed together at
    // the end.
    fb::Transaction tx(att);
    fb::Statement analyticList(att, tx, QStringLiteral("INSERT INTO BENCH_ANALITICAS (I, CODIGO) VALUES (:I, :C)"));
    int analytics = 0;
    // Prepared once and rebound for each account, so the chart costs one execute per row and no
    // re-preparing.
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    // Counts every account, synthetic or analytic, so it is both the next CODIGOCONTABIL
    // (pre-incremented, starting at 1) and, at the end, the number of rows written.
    int codigo = 0;
    auto add = [&](const QString& contas, bool analytic) {
        st.bind("C", ++codigo).bind("K", contas).bind("N", QStringLiteral("CONTA ") + contas);
        st.bind("T", analytic ? QStringLiteral("S") : QStringLiteral("N")).execute();
        if (analytic) analyticList.bind("I", analytics++).bind("C", codigo).execute();
    };
    // Each group yields 1 + 3 + 9 + 36 + 360 = 409 accounts, so five groups give 2,045 in all,
    // 1,800 of them analytic; for example, g=1, a=1, b=1, c=1 gives "11101", and d=1 under it
    // gives "11101001".
    for (int g = 1; g <= 5; ++g) {
        const QString l1 = QString::number(g);
        add(l1, false);
        for (int a = 1; a <= 3; ++a) {
            const QString l2 = l1 + QString::number(a);
            add(l2, false);
            for (int b = 1; b <= 3; ++b) {
                const QString l3 = l2 + QString::number(b);
                add(l3, false);
                for (int c = 1; c <= 4; ++c) {
                    // Zero-padded to two digits (c=4 gives "04"), so the fourth level is always
                    // five characters and the analytic level eight.
                    const QString l4 = l3 + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
                    add(l4, false);
                    for (int d = 1; d <= 10; ++d) add(l4 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')), true);
                }
            }
        }
    }
    tx.commit();
    // Equals the total account count, printed by main as the chart size.
    return codigo;
}

// Postings of two lines each, written by the server itself (far faster than one round trip
// per row); amounts, accounts, days and cost centres from a fixed linear congruential sequence.
void createPostings(fb::Attachment& att, int lines) {
    // In the block, MOD(X, 1096) spreads days from 2022-01-01 over 2022-2024, NULLIF turns centre
    // 0 into NULL (one draw in 21 on average) and leaves 1..20, and both lines of a posting share
    // V, so every posting balances.
    fb::Transaction tx(att);
    // Run as one immediate statement: the block's own ":VARIABLE" references are not
    // placeholders. The two values put into it are the program's integers.
    const QString block = QStringLiteral(R"(
EXECUTE BLOCK
AS
DECLARE POSTINGS INTEGER = %1;
DECLARE FIRSTDAY DATE = DATE '2022-01-01';
DECLARE I INTEGER = 0;
DECLARE X BIGINT = 12345;
DECLARE N INTEGER;
DECLARE DEB INTEGER;
DECLARE CRE INTEGER;
DECLARE V NUMERIC(18,2);
DECLARE CC INTEGER;
DECLARE DIA DATE;
BEGIN
    WHILE (I < POSTINGS) DO
    BEGIN
        X = MOD(X * 1103515245 + 12345, 2147483648);
        DIA = DATEADD(MOD(X, 1096) DAY TO FIRSTDAY);
        X = MOD(X * 1103515245 + 12345, 2147483648);
        SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X, 1800) INTO :DEB;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X, 1800) INTO :CRE;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        V = MOD(X, 1000000) / 100.00;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        CC = MOD(X, 21);
        INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1)
        VALUES (:DIA, 'LANCAMENTO GERADO', 1, CURRENT_TIMESTAMP) RETURNING NUMERO INTO :N;
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1)
        VALUES (:N, :DEB, 'D', :V, NULLIF(:CC, 0), 1, CURRENT_TIMESTAMP);
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1)
        VALUES (:N, :CRE, 'C', :V, NULLIF(:CC, 0), 1, CURRENT_TIMESTAMP);
        I = I + 1;
    END
END)");
    // Each posting writes a debit and a credit line, so the line count is halved: 200000 gives
    // 100,000 postings, and an odd count writes one line fewer.
    att.executeImmediate(tx, block.arg(lines / 2));
    tx.commit();
}

// One timed run: wall-clock seconds and the number of rows fetched.
struct Run {
    double seconds;
    int rows;
};

// The trial-balance report reads the procedure joined to the chart and grouped.
const char* const kReportQuery =
    "SELECT planocontas.tipo, balancetegeral.codigocontabil, balancetegeral.contas, balancetegeral.nome, "
    "sum(balancetegeral.anterior) as Anterior, sum(balancetegeral.debito) as Debito, "
    "sum(balancetegeral.credito) as Credito, sum(balancetegeral.saldo) as Saldo "
    "FROM balancetegeral(:C, :D, :C2) inner join planocontas on "
    "(planocontas.codigocontabil = balancetegeral.codigocontabil) Group by 1,2,3,4 order by contas asc";

// Times the whole read, including transaction start, prepare, execute and fetching every row; :C
// takes the period condition text, :D the start date and :C2 the opening condition, so any SQL
// passed must use those three names.
Run trialBalance(fb::Attachment& att, const QString& period, QDate start, const QString& opening,
                 const char* sql = "SELECT * FROM BALANCETEGERAL(:C, :D, :C2)") {
    QElapsedTimer timer;
    timer.start();
    // Read-only, since the benchmark only reads.
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, QString::fromLatin1(sql));
    st.bind("C", period).bind("D", start).bind("C2", opening);
    auto rs = st.executeQuery();
    int rows = 0;
    while (rs.next()) ++rows;
    // nsecsElapsed gives nanoseconds; dividing by 1e9 yields seconds.
    return {timer.nsecsElapsed() / 1e9, rows};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A non-numeric argument makes atoi return 0, which writes no postings.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    // The scratch folder is removed when dir goes out of scope, after the database is dropped at
    // the end of main.
    QTemporaryDir dir;
    fb::ConnectionParams params;
    params.location = dir.filePath(QStringLiteral("bench.fdb"));
    params.name = QStringLiteral("Contabil");
    auto att = fb::Attachment::create(params);
    // Migrations must run before generation: they create PLANOCONTAS, the posting tables and the
    // procedures the benchmark reads.
    schema::applyMigrations(*att, QStringLiteral("contabil"));

    QElapsedTimer timer;
    // This timer covers only chart and posting generation.
    timer.start();
    const int accounts = createChart(*att);
    createPostings(*att, lines);
    std::printf("dados: %d contas, %d linhas de lançamento em 2022-2024, gerados em %.1f s\n", accounts, lines,
                timer.nsecsElapsed() / 1e9);

    const QDate from(2024, 1, 1), to(2024, 12, 31);
    const QString period = reports::lancamentosDoPeriodo(from, to).textoLiteral();
    // Six cost centres; the result is used through * and ->, both in the combined period condition
    // and as the opening condition.
    const auto centres = reports::linhasDosCentros(costs::CostCentreSelection::list({1, 2, 3, 5, 8, 13}));
    const QString always = reports::todasAsLinhas().textoLiteral();

    // The first run is discarded so that the timed runs read pages already cached.
    trialBalance(*att, period, from, always);  // warm the page cache
    for (int i = 0; i < 3; ++i) {
        Run r = trialBalance(*att, period, from, always);
        std::printf("BALANCETEGERAL 2024, todos os centros: %.3f s (%d contas)\n", r.seconds, r.rows);
    }
    // The period condition is combined with the centre lines, and the centres alone serve as the
    // opening condition.
    Run r = trialBalance(*att, (reports::lancamentosDoPeriodo(from, to) && *centres).textoLiteral(), from, centres->textoLiteral());
    std::printf("BALANCETEGERAL 2024, 6 centros de custo: %.3f s (%d contas)\n", r.seconds, r.rows);
    // Same parameters as the bare procedure read, but the row count is the grouped result joined
    // to the chart.
    r = trialBalance(*att, period, from, always, kReportQuery);
    std::printf("consulta do balancete (junção ao plano, agrupada): %.3f s (%d contas)\n", r.seconds, r.rows);

    // As with trialBalance, this time includes starting the transaction and preparing the
    // statement.
    QElapsedTimer sped;
    sped.start();
    {
        fb::Transaction tx(*att, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(*att, tx, QStringLiteral("SELECT * FROM SPEDSALDOCONTAS(:D1, :D2, '1')"));
        auto rs = st.bind("D1", QDate(2024, 6, 1)).bind("D2", QDate(2024, 6, 30)).executeQuery();
        int rows = 0;
        while (rs.next()) ++rows;
        std::printf("SPEDSALDOCONTAS junho/2024: %.3f s (%d contas)\n", sped.nsecsElapsed() / 1e9, rows);
    }
    // The database is dropped explicitly so that the file is gone before the temporary folder is
    // removed.
    att->dropDatabase();
    return 0;
}
