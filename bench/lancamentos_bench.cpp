// A posting line written as the entry window writes it (checks, insert, commit) followed by
// both recomputations it shows (the posting's balance and the day's totals), on a database of
// one million posting lines over 2024 (about 2,700 lines a day).
//
//   lancamentos_bench [lines]   (default 1000000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/edicao_lancamento.h"
#include "schema/migrator.h"

namespace {

// The same count sizes the chart and bounds the generated account numbers through MOD(…, CONTAS).
constexpr int kContas = 400;

// Account c gets CONTAS "111" followed by c padded to five digits. Centres are numbered 1 to 20,
// the range the generated lines and the timed lines pick from.
void createChartAndCentres(fb::Attachment& att) {
    fb::Transaction tx(att);
    {
        fb::Statement conta(att, tx,
                            QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                           "VALUES (:C, :K, :N, 'S', '01')"));
        for (int c = 1; c <= kContas; ++c)
            conta.bind("C", c)
                .bind("K", QStringLiteral("111%1").arg(c, 5, 10, QChar(u'0')))
                .bind("N", QStringLiteral("CONTA %1").arg(c))
                .execute();
        fb::Statement centro(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
        for (int c = 1; c <= 20; ++c) centro.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
    }
    tx.commit();
}

// Two-line postings written by the server itself; the two integers are the program's own.
void createPostings(fb::Attachment& att, int lines) {
    // The whole data set is written in one transaction and committed once.
    fb::Transaction tx(att);
    // Each loop pass advances X twice: once for the day (0 to 365 days after 2024-01-01) and once
    // for the value (0.00 to 9999.99). It then inserts a header and a debit and credit pair of
    // equal value. Only the debit carries a cost centre, and the credit account is taken from X /
    // 7.
    const QString block = QStringLiteral(R"(
EXECUTE BLOCK
AS
DECLARE POSTINGS INTEGER = %1;
DECLARE CONTAS INTEGER = %2;
DECLARE I INTEGER = 0;
DECLARE X BIGINT = 12345;
DECLARE N INTEGER;
DECLARE V NUMERIC(18,2);
DECLARE DIA DATE;
BEGIN
    WHILE (I < POSTINGS) DO
    BEGIN
        X = MOD(X * 1103515245 + 12345, 2147483648);
        DIA = DATEADD(MOD(X / 65536, 366) DAY TO DATE '2024-01-01');
        X = MOD(X * 1103515245 + 12345, 2147483648);
        V = MOD(X / 256, 1000000) / 100.00;
        INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1)
        VALUES (:DIA, 'LANCAMENTO GERADO', 1, CURRENT_TIMESTAMP) RETURNING NUMERO INTO :N;
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1)
        VALUES (:N, 1 + MOD(:X, :CONTAS), 'D', :V, 1 + MOD(:X, 20), 1, CURRENT_TIMESTAMP);
        INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1)
        VALUES (:N, 1 + MOD(:X / 7, :CONTAS), 'C', :V, NULL, 1, CURRENT_TIMESTAMP);
        I = I + 1;
    END
END)");
    // %1 receives half the line count, since each posting has two lines. The default 1,000,000
    // lines therefore gives 500,000 postings.
    att.executeImmediate(tx, block.arg(lines / 2).arg(kContas));
    tx.commit();
}

// Takes the sorted element at index floor(p·(n−1)); the vector is a copy, so the caller's order is
// kept. With n = 200, p = 0.5 gives index 99 and p = 0.95 gives index 189.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    fb::ConnectionParams params;
    params.location = dir.filePath(QStringLiteral("bench.fdb"));
    params.name = QStringLiteral("Contabil");
    auto att = fb::Attachment::create(params);
    schema::applyMigrations(*att, QStringLiteral("contabil"));

    QElapsedTimer timer;
    timer.start();
    createChartAndCentres(*att);
    createPostings(*att, lines);
    std::printf("dados: %d contas, %d linhas de lançamento em 2024, gerados em %.1f s\n", kContas, lines,
                timer.nsecsElapsed() / 1e9);

    ledger::ContextoEdicao ctx;
    // Author 7 is given full rights on the postings module, and the lock date is set before 2024,
    // so writing on 14/06/2024 is allowed.
    ctx.autor = ledger::AutorGravacao(7, data::DireitoAcesso::total(7, ledger::kModuloLancamentos));
    ctx.travaContabil = QDate(2023, 12, 31);
    ledger::EdicaoLancamento edicao(*att, ctx);

    constexpr int kPostagens = 200;
    std::vector<double> inclusao, saldoLanc, saldoDia, total;
    const QDate dia(2024, 6, 14);
    {
        // The line count for the day is read in its own read-only transaction, which is closed
        // before the timed loop starts.
        fb::Transaction tx(*att, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(*att, tx, QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL1 L1 JOIN LANCACONTABIL2 L2 "
                                                  "ON L2.NUMERO = L1.NUMERO WHERE L1.DATA = :D"));
        auto rs = st.bind("D", dia).executeQuery();
        rs.next();
        std::printf("linhas já lançadas em %s: %lld\n", dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                    static_cast<long long>(rs.getInt64(0).value_or(0)));
    }
    ledger::CabecalhoLancamento cab;
    cab.data = dia;
    cab.historico = QStringLiteral("LANCAMENTO DO BENCHMARK");
    int numero = edicao.incluiCabecalho(cab);
    for (int i = 0; i < kPostagens; ++i) {
        // Every tenth pass opens a new header, so from i = 0 on each header takes ten lines (i =
        // 0..9, 10..19, …).
        if (i % 10 == 0) numero = edicao.incluiCabecalho(cab);
        QElapsedTimer t;
        t.start();
        // The proposed line's account and centre are replaced. Its value is kept unless it is
        // zero, in which case i = 5 gives 1005 cents.
        ledger::LinhaLancamento proposta = edicao.propoeLinha(numero);
        proposta.codigoContabil = 1 + i % kContas;
        proposta.ccusto = 1 + i % 20;
        if (proposta.valor.isZero()) proposta.valor = money::Money::fromCents(1000 + i);
        edicao.incluiLinha(numero, proposta);
        // One timer runs through all three steps and is read in milliseconds after each. The
        // differences pushed below separate insert time, posting-balance time and day-total time.
        const double ins = t.nsecsElapsed() / 1e6;
        const auto lanc = edicao.saldosDoLancamento(numero);
        const double aposLanc = t.nsecsElapsed() / 1e6;
        const auto doDia = edicao.saldosDoDia(dia, 1, 99999);
        const double tot = t.nsecsElapsed() / 1e6;
        inclusao.push_back(ins);
        saldoLanc.push_back(aposLanc - ins);
        saldoDia.push_back(tot - aposLanc);
        total.push_back(tot);
        // The last results are printed so the returned balances are actually used and can be
        // checked by eye.
        if (i == kPostagens - 1)
            std::printf("último lançamento: débitos %s, créditos %s; dia %s: débitos %s\n",
                        lanc.debitos.format().toUtf8().constData(), lanc.creditos.format().toUtf8().constData(),
                        dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                        doDia.debitos.format().toUtf8().constData());
    }
    // Each series is summarised by its median and 95th percentile over the 200 timed lines.
    std::printf("partida gravada (proposta, verificações, inclusão, commit): mediana %.1f ms, p95 %.1f ms\n",
                percentile(inclusao, 0.5), percentile(inclusao, 0.95));
    std::printf("CALC_SALDOS_LANCA: mediana %.1f ms, p95 %.1f ms\n", percentile(saldoLanc, 0.5),
                percentile(saldoLanc, 0.95));
    std::printf("CALC_SALDOS_DIA (um dia, todos os centros): mediana %.1f ms, p95 %.1f ms\n", percentile(saldoDia, 0.5),
                percentile(saldoDia, 0.95));
    std::printf("total por partida (%d partidas): mediana %.1f ms, p95 %.1f ms\n", kPostagens, percentile(total, 0.5),
                percentile(total, 0.95));
    att->dropDatabase();
    return 0;
}
