// The balance procedures of the accounting database against the plain-loop reference.

#include <gtest/gtest.h>

#include <QDate>
#include <set>

#include "balance_reference.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/condicoes_lancamento.h"
#include "ledger_fixture.h"
#include "support/temp_database.h"

namespace ref = balance_reference;
using testing_support::TempDatabase;

namespace {

// These are all 2024 dates. kJan1 also serves as the opening cut-off date for the trial-balance
// cases.
const QDate kJan1(2024, 1, 1);
const QDate kJan31(2024, 1, 31);
const QDate kDec31(2024, 12, 31);

// The suite shares one temporary database, loaded once with the ledger fixture. Every statement
// shown is a SELECT, so each test sees the same ledger the reference loops over.
class BalanceProcedures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new TempDatabase(QStringLiteral("contabil"));
        ledger_fixture::load(db_->att());
    }
    // Runs after the last test of the suite and releases the database.
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static fb::Attachment& att() { return db_->att(); }
    static TempDatabase* db_;
};
TempDatabase* BalanceProcedures::db_ = nullptr;

// These are the codes of fixture accounts whose tipo is 'S', in fixture order. They are the
// accounts the per-account procedures are called with.
std::vector<int> analyticAccounts() {
    std::vector<int> out;
    for (const auto& a : ledger_fixture::accounts())
        if (a.tipo == 'S') out.push_back(a.codigo);
    return out;
}

// A NULL column becomes -9999.99, so a missing figure never matches an expected total, not even
// zero.
money::Money valorDe(const fb::Row& row, const char* column) { return row.getMoney(column).value_or(money::Money::fromCents(-999999)); }

}  // namespace

TEST_F(BalanceProcedures, TrialBalanceAgreesWithTheReferenceForEveryAccount) {
    // The list condition also keeps lines with no centre, hence the 0 in its reference filter. The
    // range condition's reference names only 7 and 12.
    const auto centres = *reports::linhasDosCentros(costs::CostCentreSelection::list({1, 7}));
    const auto range = *reports::linhasDosCentros(costs::CostCentreSelection::range(7, 12));
    // consulta is the movement condition text and consulta2 the opening condition text. start is
    // the opening cut-off date. period and opening are the reference filters those texts must
    // agree with.
    struct Case {
        const char* name;
        QString consulta;
        QDate start;
        QString consulta2;
        ref::LineFilter period;
        ref::LineFilter opening;
    };
    const Case cases[] = {
        {"janeiro, todos os centros", reports::lancamentosDoPeriodo(kJan1, kJan31).textoLiteral(), kJan1, reports::todasAsLinhas().textoLiteral(),
         ref::between(kJan1, kJan31), ref::everyLine()},
        {"janeiro, centros 1 e 7 (e linhas sem centro)", (reports::lancamentosDoPeriodo(kJan1, kJan31) && centres).textoLiteral(), kJan1,
         centres.textoLiteral(), ref::both(ref::between(kJan1, kJan31), ref::centresIn({0, 1, 7})), ref::centresIn({0, 1, 7})},
        {"faixa de centros 7 a 12", (reports::lancamentosDoPeriodo(kJan1, kJan31) && range).textoLiteral(), kJan1, range.textoLiteral(),
         ref::both(ref::between(kJan1, kJan31), ref::centresIn({7, 12})), ref::centresIn({7, 12})},
        {"ano com encerramento", reports::lancamentosDoPeriodo(kJan1, kDec31).textoLiteral(), kJan1, reports::todasAsLinhas().textoLiteral(),
         ref::between(kJan1, kDec31), ref::everyLine()},
        {"ano sem encerramento", (reports::lancamentosDoPeriodo(kJan1, kDec31) && reports::semEncerramento()).textoLiteral(), kJan1,
         reports::todasAsLinhas().textoLiteral(), ref::both(ref::between(kJan1, kDec31), ref::withoutClosing()),
         ref::everyLine()},
        // The text a saved report may still pass: month-first literals and qualified names.
        {"condição escrita à mão", QStringLiteral("DATA>='01/01/2024' AND DATA<='01/31/2024' AND "
                                                  "((lancacontabil1.ENCERRAMENTO IS NULL) OR "
                                                  "(lancacontabil1.ENCERRAMENTO='N'))"),
         kJan1, QStringLiteral("(1=1)"), ref::both(ref::between(kJan1, kJan31), ref::withoutClosing()),
         ref::everyLine()},
    };
    // One read-only transaction for every case, as a saved report or a report with several
    // queries on the procedure runs them: the calls must not see each other's work rows.
    fb::Transaction tx(att(), fb::Transaction::Mode::ReadOnly);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected map is keyed by CONTAS and has one entry per chart account, including
        // accounts with no lines.
        const auto expected = ref::trialBalance(c.period, c.start, c.opening);
        fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM BALANCETEGERAL(:C, :D, :C2)"));
        st.bind("C", c.consulta).bind("D", c.start).bind("C2", c.consulta2);
        auto rs = st.executeQuery();
        std::set<QString> seen;
        QString previous;
        while (rs.next()) {
            const QString contas = rs.text("CONTAS");
            SCOPED_TRACE(contas.toStdString());
            // Rows must be unique and ascending by CONTAS compared as strings. previous starts
            // empty, so the first row passes any non-empty code.
            EXPECT_TRUE(seen.insert(contas).second) << "conta repetida";
            EXPECT_LT(previous, contas);
            previous = contas;
            // An account the reference does not know ends the whole test, not just this case.
            ASSERT_TRUE(expected.count(contas));
            const ref::Totals& t = expected.at(contas);
            EXPECT_EQ(valorDe(rs, "ANTERIOR"), t.anterior);
            EXPECT_EQ(valorDe(rs, "DEBITO"), t.debito);
            EXPECT_EQ(valorDe(rs, "CREDITO"), t.credito);
            EXPECT_EQ(valorDe(rs, "SALDO"), t.saldo());
        }
        // Uniqueness, membership and equal counts together mean the procedure returns exactly the
        // reference's accounts.
        EXPECT_EQ(seen.size(), expected.size());
    }
}

TEST_F(BalanceProcedures, TrialBalanceSumsSubtreesAndKeepsSiblingsApart) {
    // Checked by hand, not through the reference: January, every centre.
    fb::Transaction tx(att());
    // These six accounts mix groups and leaves so that parent sums and sibling separation are both
    // checked.
    fb::Statement st(att(), tx,
                     QStringLiteral("SELECT CONTAS, ANTERIOR, DEBITO, CREDITO, SALDO FROM BALANCETEGERAL(:C, :D, "
                                    "'(1=1)') WHERE CONTAS IN ('1', '11101', '11102', '12', '2', '3')"));
    st.bind("C", reports::lancamentosDoPeriodo(kJan1, kJan31).textoLiteral()).bind("D", kJan1);
    auto rs = st.executeQuery();
    std::map<QString, QString> got;
    while (rs.next())
        got[rs.text(0)] = QStringLiteral("%1|%2|%3|%4")
                              .arg(valorDe(rs, "ANTERIOR").plain(), valorDe(rs, "DEBITO").plain(),
                                   valorDe(rs, "CREDITO").plain(), valorDe(rs, "SALDO").plain());
    // SALDO is ANTERIOR + DEBITO − CREDITO, for example 1000,00 + 260,10 − 100,35 = 1159,75 for
    // group 1. Group 1's debit of 260,10 is 11101's 250,10 plus 11102's 10,00. Account 12 has no
    // lines but still comes back with zeros.
    const std::map<QString, QString> want = {
        {"1", "1000,00|260,10|100,35|1159,75"},  {"11101", "1000,00|250,10|100,35|1149,75"},
        {"11102", "0,00|10,00|0,00|10,00"},      {"12", "0,00|0,00|0,00|0,00"},
        {"2", "-1000,00|0,00|9,99|-1009,99"},    {"3", "3,33|0,00|250,10|-246,77"},
    };
    // Map equality also requires all six rows to be returned.
    EXPECT_EQ(got, want);
}

TEST_F(BalanceProcedures, TwoTrialBalancesReadSideBySideKeepTheirOwnFigures) {
    fb::Transaction tx(att(), fb::Transaction::Mode::ReadOnly);
    // The opening condition '(1=1)' accepts every line.
    const QString sql = QStringLiteral("SELECT CONTAS, SALDO FROM BALANCETEGERAL(:C, :D, '(1=1)')");
    fb::Statement january(att(), tx, sql);
    january.bind("C", reports::lancamentosDoPeriodo(kJan1, kJan31).textoLiteral()).bind("D", kJan1);
    fb::Statement year(att(), tx, sql);
    year.bind("C", reports::lancamentosDoPeriodo(kJan1, kDec31).textoLiteral()).bind("D", kJan1);
    auto a = january.executeQuery();
    // Both result sets stay open in the same transaction and are read in alternation.
    auto b = year.executeQuery();
    const auto wantJanuary = ref::trialBalance(ref::between(kJan1, kJan31), kJan1, ref::everyLine());
    const auto wantYear = ref::trialBalance(ref::between(kJan1, kDec31), kJan1, ref::everyLine());
    std::size_t rows = 0;
    while (a.next()) {
        // b must have a row for every row of a. The final count ties a's row count to the number
        // of chart accounts.
        ASSERT_TRUE(b.next());
        ++rows;
        EXPECT_EQ(valorDe(a, "SALDO"), wantJanuary.at(a.text("CONTAS")).saldo()) << a.text("CONTAS").toStdString();
        EXPECT_EQ(valorDe(b, "SALDO"), wantYear.at(b.text("CONTAS")).saldo()) << b.text("CONTAS").toStdString();
    }
    EXPECT_EQ(rows, wantYear.size());
}

TEST_F(BalanceProcedures, AccountBalancesAgreeWithTheReference) {
    // tipo is bound to T and custos to L as a comma-separated list. From the filters paired with
    // them, a lone "0" takes every line, while "0,0" takes only lines with no centre. "N" goes
    // with leaving closing postings out.
    struct Case {
        const char* name;
        const char* tipo;
        const char* custos;
        ref::LineFilter filter;
    };
    const Case cases[] = {
        {"todas as linhas", "S", "0", ref::everyLine()},
        {"sem encerramento, centros 1 e 7", "N", "0,1,7", ref::both(ref::withoutClosing(), ref::centresIn({0, 1, 7}))},
        {"só o centro 12", "S", "0, 12", ref::centresIn({0, 12})},
        {"só linhas sem centro", "S", "0,0", ref::centresIn({0})},
    };
    // The second period starts mid-January, so early January lines move into the opening balance.
    const std::pair<QDate, QDate> periods[] = {{kJan1, kJan31}, {QDate(2024, 1, 12), kDec31}};
    for (const Case& c : cases) {
        for (const auto& [d1, d2] : periods) {
            for (int conta : analyticAccounts()) {
                SCOPED_TRACE(std::string(c.name) + " conta " + std::to_string(conta) + " " +
                             d1.toString(Qt::ISODate).toStdString());
                const ref::Totals t = ref::accountBalance(conta, d1, d2, c.filter);
                fb::Transaction tx(att());
                fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM BALANCETE(:C, :D1, :D2, :T, :L)"));
                st.bind("C", conta).bind("D1", d1).bind("D2", d2).bind("T", QString::fromLatin1(c.tipo));
                st.bind("L", QString::fromLatin1(c.custos));
                auto rs = st.executeQuery();
                // Each call must return exactly one row, which the later EXPECT_FALSE confirms.
                ASSERT_TRUE(rs.next());
                EXPECT_EQ(valorDe(rs, "SALDOANTERIOR"), t.anterior);
                EXPECT_EQ(valorDe(rs, "DEBITOS"), t.debito);
                EXPECT_EQ(valorDe(rs, "CREDITOS"), t.credito);
                EXPECT_EQ(valorDe(rs, "SALDO"), t.saldo());
                EXPECT_FALSE(rs.next());
            }
        }
    }
}

TEST_F(BalanceProcedures, VerticalAnalysisAndLedgerOpeningAgreeWithTheReference) {
    // The list condition keeps centres 7 and 12 plus lines with no centre.
    const auto list = *reports::linhasDosCentros(costs::CostCentreSelection::list({7, 12}));
    for (int conta : analyticAccounts()) {
        SCOPED_TRACE(conta);
        for (const auto& [cond, filter] : {std::pair{reports::todasAsLinhas(), ref::everyLine()},
                                           std::pair{list, ref::centresIn({0, 7, 12})}}) {
            const ref::Totals t = ref::accountBalance(conta, kJan1, kJan31, filter);
            fb::Transaction tx(att());
            fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM BALANCETE1(:C, :D1, :D2, :K)"));
            st.bind("C", QString::number(conta)).bind("D1", kJan1).bind("D2", kJan31).bind("K", cond.textoLiteral());
            auto rs = st.executeQuery();
            ASSERT_TRUE(rs.next());
            EXPECT_EQ(valorDe(rs, "SALDOANTERIOR"), t.anterior);
            EXPECT_EQ(valorDe(rs, "DEBITOS"), t.debito);
            EXPECT_EQ(valorDe(rs, "CREDITOS"), t.credito);
            EXPECT_EQ(valorDe(rs, "SALDO"), t.saldo());
        }
        // "0" is paired with every line, and "0,1" with no-centre and centre-1 lines.
        for (const auto& [custos, filter] :
             {std::pair{QStringLiteral("0"), ref::everyLine()}, std::pair{QStringLiteral("0,1"), ref::centresIn({0, 1})}}) {
            const QDate day(2024, 1, 11);  // lines of the 11th itself are not "before"
            fb::Transaction tx(att());
            fb::Statement st(att(), tx, QStringLiteral("SELECT SALDO FROM CALC_SALDOS_CONTA_DIA2(:C, :D, :L)"));
            st.bind("C", QString::number(conta)).bind("D", day).bind("L", custos);
            auto rs = st.executeQuery();
            ASSERT_TRUE(rs.next());
            // With d1 = d2 = day, the reference's anterior sums exactly the lines dated before
            // that day.
            EXPECT_EQ(valorDe(rs, "SALDO"), ref::accountBalance(conta, day, day, filter).anterior);
        }
    }
}

TEST_F(BalanceProcedures, PostingAndDayTotalsAgreeWithTheReference) {
    for (const auto& p : ledger_fixture::postings()) {
        SCOPED_TRACE(p.numero);
        fb::Transaction tx(att());
        fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM CALC_SALDOS_LANCA(:N)"));
        auto rs = st.bind("N", p.numero).executeQuery();
        ASSERT_TRUE(rs.next());
        const ref::DebitCredit want = ref::posting(p.numero);
        EXPECT_EQ(valorDe(rs, "DEBITOS"), want.debito);
        EXPECT_EQ(valorDe(rs, "CREDITOS"), want.credito);
        EXPECT_EQ(valorDe(rs, "DIFERENCA"), want.diferenca());
    }
    {
        fb::Transaction tx(att());
        // Posting 6 is out of balance by one cent on the debit side.
        fb::Statement st(att(), tx, QStringLiteral("SELECT DIFERENCA FROM CALC_SALDOS_LANCA(6)"));
        auto rs = st.executeQuery();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(valorDe(rs, "DIFERENCA"), money::Money::fromCents(1));  // debits exceed credits
    }
    {
        // 0.125 and 0.135 written unrounded: 0,12 + 0,14, balanced as the program sees it.
        fb::Transaction tx(att());
        fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM CALC_SALDOS_LANCA(11)"));
        auto rs = st.executeQuery();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.getMoney("DEBITOS"), money::Money::fromCents(26));
        EXPECT_EQ(rs.getMoney("DIFERENCA"), money::Money());
    }

    // A null QVariant binds NULL, for an unbounded centre range.
    struct Range {
        QVariant from, to;
        ref::LineFilter filter;
    };
    // NULL bounds and 1..99999 both match every line. 1..10 drops lines with no centre, while 0..5
    // keeps them alongside centre 1.
    const Range ranges[] = {
        {QVariant(), QVariant(), ref::everyLine()},
        {1, 99999, ref::everyLine()},  // the listing's "Todos" keeps lines without a centre
        {1, 10, ref::centresIn({1, 7})},
        {0, 5, ref::centresIn({0, 1})},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.from.toString().toStdString() + ".." + r.to.toString().toStdString());
        // Both procedures for a range read inside one transaction.
        fb::Transaction tx(att());
        {
            const ref::DebitCredit want = ref::days(kJan1, kJan31, r.filter);
            fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM CALC_SALDOS_DIA(:D1, :D2, :C1, :C2)"));
            st.bind("D1", kJan1).bind("D2", kJan31).bind("C1", r.from).bind("C2", r.to);
            auto rs = st.executeQuery();
            ASSERT_TRUE(rs.next());
            EXPECT_EQ(valorDe(rs, "DEBITO"), want.debito);
            EXPECT_EQ(valorDe(rs, "CREDITO"), want.credito);
            EXPECT_EQ(valorDe(rs, "DIFERENCA"), want.diferenca());
        }
        {
            // The window starts in December 2023, so days before 2024 are covered too.
            const auto want = ref::perDay(QDate(2023, 12, 1), kDec31, r.filter);
            fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM INCONSISTENCIAS(:D1, :D2, :C1, :C2)"));
            st.bind("D1", QDate(2023, 12, 1)).bind("D2", kDec31).bind("C1", r.from).bind("C2", r.to);
            auto rs = st.executeQuery();
            std::size_t rows = 0;
            while (rs.next()) {
                ++rows;
                const QDate day = *rs.getDate("DATADIFERENCA");
                ASSERT_TRUE(want.count(day)) << day.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(valorDe(rs, "DEBITOS"), want.at(day).debito);
                EXPECT_EQ(valorDe(rs, "CREDITOS"), want.at(day).credito);
                EXPECT_EQ(valorDe(rs, "DIFERENCA"), want.at(day).diferenca());
            }
            // The counts must match, so a row is expected for every day that has accepted lines,
            // not only for days with a difference.
            EXPECT_EQ(rows, want.size());
        }
    }
}

TEST_F(BalanceProcedures, MonthlyDistributionAgreesWithTheReference) {
    const auto want = ref::monthly(kJan1, kDec31);
    fb::Transaction tx(att());
    fb::Statement st(att(), tx, QStringLiteral("SELECT * FROM DISTRIBUICAO_ANUAL(:D1, :D2)"));
    auto rs = st.bind("D1", kJan1).bind("D2", kDec31).executeQuery();
    std::size_t rows = 0;
    while (rs.next()) {
        ++rows;
        // RESUMO must match a reference key, which is the line's own account code.
        const int conta = *rs.getInt("RESUMO");
        ASSERT_TRUE(want.count(conta)) << conta;
        for (int m = 0; m < 12; ++m) {
            // m = 0 gives the suffix "01", so the columns read are DEB01..DEB12 and CRE01..CRE12.
            const QString suffix = QStringLiteral("%1").arg(m + 1, 2, 10, QChar(u'0'));
            EXPECT_EQ(*rs.getMoney(QStringLiteral("DEB") + suffix), want.at(conta).debito[m]) << conta << " " << m;
            EXPECT_EQ(*rs.getMoney(QStringLiteral("CRE") + suffix), want.at(conta).credito[m]) << conta << " " << m;
        }
    }
    EXPECT_EQ(rows, want.size());
}

TEST_F(BalanceProcedures, BookkeepingFileBalancesAgreeWithTheReference) {
    struct Case {
        const char* sql;
        bool withClosing;
        bool hasBalances;
    };
    // Passing '1' and omitting the third argument are both checked as including closing postings,
    // and '0' as excluding them. SPEDSALDOANTESFECH has no balance columns, so only debit and
    // credit are compared.
    const Case cases[] = {
        {"SELECT * FROM SPEDSALDOCONTAS(:D1, :D2, '1')", true, true},
        {"SELECT * FROM SPEDSALDOCONTAS(:D1, :D2)", true, true},
        {"SELECT * FROM SPEDSALDOCONTAS(:D1, :D2, '0')", false, true},
        {"SELECT CONTAS, DEBITO, CREDITO FROM SPEDSALDOANTESFECH(:D1, :D2)", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Lines before 12 January go into the opening balance, and lines up to 31 December into
        // the movement.
        const auto want = ref::spedBalances(QDate(2024, 1, 12), kDec31, c.withClosing);
        fb::Transaction tx(att());
        fb::Statement st(att(), tx, QString::fromLatin1(c.sql));
        auto rs = st.bind("D1", QDate(2024, 1, 12)).bind("D2", kDec31).executeQuery();
        std::size_t rows = 0;
        while (rs.next()) {
            ++rows;
            const QString contas = rs.text("CONTAS");
            ASSERT_TRUE(want.count(contas)) << contas.toStdString();
            const ref::Totals& t = want.at(contas);
            EXPECT_EQ(valorDe(rs, "DEBITO"), t.debito) << contas.toStdString();
            EXPECT_EQ(valorDe(rs, "CREDITO"), t.credito) << contas.toStdString();
            if (c.hasBalances) {
                EXPECT_EQ(valorDe(rs, "ANTERIOR"), t.anterior) << contas.toStdString();
                EXPECT_EQ(valorDe(rs, "SALDO"), t.saldo()) << contas.toStdString();
                EXPECT_FALSE(rs.text("TIPOCONTA").isEmpty());
            }
        }
        EXPECT_EQ(rows, want.size());
    }
}

TEST_F(BalanceProcedures, ServerRoundingOfALineIsTheProgramsRounding) {
    // Halves of every kind, binary noise either side of a half, negatives, large amounts.
    std::vector<double> valores = {0.125,  0.135,  2.675,  2.665,   1.005,   10.005, 10.015,   -0.125, -2.675,
                                   0.0049, 0.005,  0.0051, 0.1 + 0.2, 1234567.891, 99999999.995, 0.0, 12.5,
                                   12345678901234.56, 123456789012344.5, 1e15 + 0.375};
    // Each generated value is i·7 plus or minus i·0.0005, with the sign alternating. For example,
    // i = 1 gives 7.0005, i = 2 gives 13.999 and i = 3 gives 21.0015.
    for (int i = 1; i <= 2000; ++i) valores.push_back(i * 0.0005 * (i % 2 ? 1 : -1) + i * 7.0);
    fb::Transaction tx(att(), fb::Transaction::Mode::ReadOnly);
    // The statement is prepared once and rebound for each value. RDB$DATABASE has a single row, so
    // each query yields one result.
    fb::Statement st(att(), tx, QStringLiteral("SELECT ARRED2(CAST(:V AS DOUBLE PRECISION)) FROM RDB$DATABASE"));
    for (double v : valores) {
        auto rs = st.bind("V", v).executeQuery();
        ASSERT_TRUE(rs.next());
        // The failure message prints v with 17 significant digits, so the exact binary value is
        // visible.
        EXPECT_EQ(rs.getMoney(0), money::Money::fromDouble(v)) << QString::number(v, 'g', 17).toStdString();
    }
}
