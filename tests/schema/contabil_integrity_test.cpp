// Keys, cascades, refusals and the reopening of a closed year on the accounting database.

#include <gtest/gtest.h>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger_fixture.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

// Runs a one-value query in its own transaction and returns its first column, or -1 when that
// column is NULL. The transaction is never committed because the helper only reads.
qint64 count(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    auto rs = st.executeQuery();
    rs.next();
    return rs.getInt64(0).value_or(-1);
}

// Runs one statement in its own transaction and returns the server's error code when the statement
// is refused, or 0 when it runs. The transaction is never committed.
long errorOf(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    try {
        att.executeImmediate(tx, sql);
    } catch (const fb::FbError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace

TEST(ContabilIntegrity, DeletingAHeaderRemovesItsLinesAndOnlyThem) {
    TempDatabase db(QStringLiteral("contabil"));
    ledger_fixture::load(db.att());
    // The fixture's posting 5 has three lines (0.10, 0.20 and 0.30). Asserting this first stops
    // the test before the subtraction below relies on a different count.
    ASSERT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 5")), 3);
    const qint64 before = count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2"));
    {
        fb::Transaction tx(db.att());
        // Only the header is deleted here, so its lines can only disappear through the server's
        // cascade.
        db.att().executeImmediate(tx, QStringLiteral("DELETE FROM LANCACONTABIL1 WHERE NUMERO = 5"));
        tx.commit();
    }
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 5")), 0);
    // A total that drops by exactly 3 shows that the cascade removed no line belonging to another
    // posting.
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2")), before - 3);
}

TEST(ContabilIntegrity, RefusesLinesThatBreakTheChartOrThePosting) {
    TempDatabase db(QStringLiteral("contabil"));
    ledger_fixture::load(db.att());
    // The chained arg calls fill %1, %2 and %3 in that order: the posting number, the
    // CODIGOCONTABIL and the side.
    const QString line = QStringLiteral(
        "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
        "VALUES (%1, %2, '%3', 1, 1, CURRENT_TIMESTAMP)");
    struct Case {
        const char* name;
        QString sql;
        long code;
    };
    // Each case breaks one rule against the fixture. Account 9999 and posting 9999 do not exist, X
    // is neither D nor C, account 5 still has lines, and CONTAS 11101001 already belongs to
    // account 5. The codes are compared exactly as the server reports them.
    const Case cases[] = {
        {"conta inexistente", line.arg(3).arg(9999).arg(QStringLiteral("D")), 335544466},
        {"lançamento inexistente", line.arg(9999).arg(5).arg(QStringLiteral("D")), 335544466},
        {"lado inválido", line.arg(3).arg(5).arg(QStringLiteral("X")), 335544558},
        {"conta com lançamentos", QStringLiteral("DELETE FROM PLANOCONTAS WHERE CODIGOCONTABIL = 5"), 335544466},
        {"código contábil repetido",
         QStringLiteral("INSERT INTO PLANOCONTAS (CONTAS, NOME, TIPOCONTA) VALUES ('11101001', 'X', '01')"),
         335544665},
    };
    // A statement that the server accepts returns 0, so it fails against any expected code. The
    // case name labels the failure.
    for (const Case& c : cases) EXPECT_EQ(errorOf(db.att(), c.sql), c.code) << c.name;
}

TEST(ContabilIntegrity, ServerAssignsPostingAndAccountKeys) {
    TempDatabase db(QStringLiteral("contabil"));
    ledger_fixture::load(db.att());  // explicit keys up to 29 accounts and 11 postings
    fb::Transaction tx(db.att());
    // CODIGOCONTABIL is left out of the insert, so its value comes from the server and is read
    // back through RETURNING.
    fb::Statement acc(db.att(), tx,
                      QStringLiteral("INSERT INTO PLANOCONTAS (CONTAS, NOME, TIPOCONTA) VALUES ('13', 'X', '01') "
                                     "RETURNING CODIGOCONTABIL"));
    acc.execute();
    // The value 30 shows that the server's numbering continues past the highest key the fixture
    // wrote by hand, instead of colliding with it.
    EXPECT_EQ(acc.returned().getInt(0), 30);
    fb::Statement header(db.att(), tx,
                         QStringLiteral("INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1) "
                                        "VALUES (CURRENT_DATE, 'X', 1, CURRENT_TIMESTAMP) RETURNING NUMERO"));
    header.execute();
    const int numero = *header.returned().getInt(0);
    EXPECT_EQ(numero, 12);
    // The generator reads the same 12, which ties the returned number to GEN_LANCACONTABIL1 within
    // this transaction.
    EXPECT_EQ(db.att().generatorValue(tx, QStringLiteral("GEN_LANCACONTABIL1")), 12);
    fb::Statement line(db.att(), tx,
                       QStringLiteral("INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                                      "VALUES (:N, 5, 'D', 1, 1, CURRENT_TIMESTAMP) RETURNING SEQUENCIA"));
    // The new header is not yet committed. The line can still reference it because both statements
    // run in the same transaction.
    line.bind("N", numero).execute();
    // The test requires only a positive SEQUENCIA, not any particular value.
    EXPECT_GT(*line.returned().getInt(0), 0);
}

TEST(ContabilIntegrity, ReopeningAYearRemovesExactlyItsClosingPostings) {
    TempDatabase db(QStringLiteral("contabil"));
    ledger_fixture::load(db.att());
    {
        // What the closing of 2024 did to the accounts below group 5; account 6 was changed
        // by hand since and keeps its date.
        fb::Transaction tx(db.att());
        // CONTAS is text, so the condition < '5' matches every code that starts with 1 to 4. This
        // includes long codes such as 11101001 and the group 12, which has no accounts below it.
        db.att().executeImmediate(tx, QStringLiteral("UPDATE PLANOCONTAS SET DATAINICIAL = DATE '2025-01-01' "
                                                     "WHERE CONTAS < '5'"));
        db.att().executeImmediate(tx, QStringLiteral("UPDATE PLANOCONTAS SET DATAINICIAL = DATE '2022-03-01' "
                                                     "WHERE CODIGOCONTABIL = 6"));
        tx.commit();
    }
    // Runs ABREEXERCICIO for one year and returns its LANCAMENTOS output, or -1 when that output
    // is NULL. The result set is closed before the commit.
    auto reopen = [&](int year) {
        fb::Transaction tx(db.att());
        fb::Statement st(db.att(), tx, QStringLiteral("SELECT * FROM ABREEXERCICIO(:ANO)"));
        auto rs = st.bind("ANO", year).executeQuery();
        EXPECT_TRUE(rs.next());
        const int removed = rs.getInt("LANCAMENTOS").value_or(-1);
        rs.close();
        tx.commit();
        return removed;
    };
    // Postings 9 and 10 carry the closing mark for this year. Posting 2 carries the previous
    // year's mark, and posting 8 is flagged but has no mark, so 2 is the expected count.
    EXPECT_EQ(reopen(2024), 2);
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO IN (9, 10)")), 0);
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO IN (9, 10)")), 0);
    // The 2023 closing and the posting ticked by hand stay.
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO IN (2, 8)")), 2);
    // The count is the fixture's 11 postings minus the 2 removed.
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL1")), 9);
    // Every account below group 5 except one gets back the first day of the reopened year as its
    // start date. The exception is account 6, which is checked next.
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS < '5' "
                                             "AND DATAINICIAL = DATE '2024-01-01'")),
              count(db.att(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS < '5'")) - 1);
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTAS WHERE CODIGOCONTABIL = 6 "
                                             "AND DATAINICIAL = DATE '2022-03-01'")),
              1);
    // Accounts 24 to 28 are the five codes from 5 upward, and they keep the fixture's start date
    // untouched.
    EXPECT_EQ(count(db.att(), QStringLiteral("SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS >= '5' "
                                             "AND DATAINICIAL = DATE '2020-01-01'")),
              5);
    // A second reopening of the same year finds no closing postings left to remove.
    EXPECT_EQ(reopen(2024), 0);
    // A year that has no closing postings removes nothing.
    EXPECT_EQ(reopen(2019), 0);
}
