/*
 * Tests the fb layer over a fresh embedded database for each test: parsing of named parameters,
 * Statement binding by name or index with chained calls, typed ResultSet getters by name or index,
 * Transaction commit, rollback and retaining, generators, and FbError codes and connection names.
 * Misuse by the program, such as unknown names, bad indexes, unbound parameters or an ended
 * transaction, must raise std::logic_error, while failures reported by the server raise
 * fb::FbError. The fixture creates table T, which references itself through PAI, and generator
 * GEN_T before each test.
 */
#include <gtest/gtest.h>
#include <ibase.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "data/fb/fb_error.h"
#include "data/fb/named_params.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;
using testing_support::ddl;

namespace {

// Each test gets its own database named "teste", so rows and generator values never carry over
// between tests.
class FbLayer : public ::testing::Test {
protected:
    TempDatabase db{QStringLiteral("teste"), false};
    void SetUp() override {
        ddl(db.att(), "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), FLAG CHAR(1),"
                      " VALOR NUMERIC(18,2), TAXA DOUBLE PRECISION, DIA DATE, MOMENTO TIMESTAMP,"
                      " TEXTO BLOB SUB_TYPE 1, PAI INTEGER REFERENCES T(ID))");
        ddl(db.att(), "CREATE GENERATOR GEN_T");
    }
};

}  // namespace

TEST(NamedParameters, RewritesNamesOutsideQuotesAndComments) {
    auto p = fb::parseNamedParameters(
        "SELECT ':X', \":Y\" FROM T -- :Z\n WHERE A = :a AND B = ? AND C = :A /* :W */ AND D=:Nome_1");
    EXPECT_EQ(p.sql, "SELECT ':X', \":Y\" FROM T -- :Z\n WHERE A = ? AND B = ? AND C = ? /* :W */ AND D=?");
    EXPECT_EQ(p.names, (QStringList{"A", "", "A", "NOME_1"}));
}

TEST_F(FbLayer, RoundTripsEveryTypeThroughBoundParameters) {
    fb::Transaction tx(db.att());
    fb::Statement ins(db.att(), tx,
                      "INSERT INTO T (ID, NOME, FLAG, VALOR, TAXA, DIA, MOMENTO, TEXTO) "
                      "VALUES (:ID, :NOME, :FLAG, :VALOR, :TAXA, :DIA, :MOMENTO, :TEXTO)");
    // More than 70000 characters plus non-ASCII letters, so the blob path and the text encoding
    // are both exercised.
    const QString longText = QString(70000, u'x') + QStringLiteral("ção");
    // Quotes and a semicolon come back as plain text, which shows the value is bound and not
    // pasted into the SQL.
    ins.bind("ID", 1).bind("NOME", QStringLiteral("Ação 'quoted'; DROP TABLE T")).bind("FLAG", QStringLiteral("S"));
    ins.bind("VALOR", money::Money::fromCents(-123456)).bind("TAXA", 0.125);
    ins.bind("DIA", QDate(2024, 2, 1)).bind("MOMENTO", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    ins.bind("TEXTO", longText);
    EXPECT_EQ(ins.execute(), 1u);

    fb::Statement sel(db.att(), tx, "SELECT * FROM T WHERE ID = :ID");
    // The lowercase "id" still matches :ID, and column names are matched the same way when read.
    sel.bind("id", 1);
    auto rs = sel.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("nome"), QStringLiteral("Ação 'quoted'; DROP TABLE T"));
    EXPECT_EQ(rs.text("FLAG"), "S");
    EXPECT_EQ(rs.getMoney("VALOR")->cents(), -123456);
    // The same NUMERIC(18,2) column reads as -123456 cents or as the double -1234.56.
    EXPECT_DOUBLE_EQ(*rs.getDouble("VALOR"), -1234.56);
    EXPECT_DOUBLE_EQ(*rs.getDouble("TAXA"), 0.125);
    EXPECT_EQ(*rs.getDate("DIA"), QDate(2024, 2, 1));  // never read month-first
    EXPECT_EQ(*rs.getDateTime("MOMENTO"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(rs.text("TEXTO"), longText);
    EXPECT_TRUE(rs.isNull("PAI"));
    EXPECT_FALSE(rs.getInt("PAI").has_value());
    EXPECT_FALSE(rs.next());
}

TEST_F(FbLayer, NullsReturningAndGenerators) {
    fb::Transaction tx(db.att());
    // With no step the call returns the current value, and step 1 adds one first: 0, then 1, then
    // 1 again.
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T"), 0);
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T", 1), 1);
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T"), 1);
    // A name that is not a plain identifier is refused before any SQL is sent.
    EXPECT_THROW(db.att().generatorValue(tx, "GEN_T; DROP TABLE T"), std::logic_error);

    fb::Statement ins(db.att(), tx, "INSERT INTO T (ID, NOME, VALOR) VALUES (:ID, :NOME, :V) RETURNING ID, NOME");
    // An empty QVariant binds NULL, and returned() holds the row from RETURNING.
    ins.bind("ID", 7).bind("NOME", QVariant()).bind("V", QVariant());
    ins.execute();
    EXPECT_EQ(*ins.returned().getInt("ID"), 7);
    EXPECT_TRUE(ins.returned().isNull("NOME"));

}

// Naming what the statement or the row does not have is the program's mistake, never the
// database's: it must not reach the error table as a database error with code 0.
TEST_F(FbLayer, MisuseIsALogicErrorNotADatabaseError) {
    // The committed row lets the SELECT succeed once the misuse checks are over.
    fb::Transaction tx(db.att());
    fb::Statement(db.att(), tx, "INSERT INTO T (ID, NOME) VALUES (1, 'a')").execute();
    fb::Statement sel(db.att(), tx, "SELECT ID, NOME FROM T WHERE ID = :ID");
    EXPECT_THROW(sel.bind("NAO_HA", 1), std::logic_error);
    // The statement has only one parameter, at index 0, so indexes 1 and -1 are out of range.
    EXPECT_THROW(sel.bind(1, 1), std::logic_error);
    EXPECT_THROW(sel.bind(-1, 1), std::logic_error);
    EXPECT_THROW(sel.executeQuery(), std::logic_error);  // :ID left unbound
    EXPECT_THROW(sel.execute(), std::logic_error);       // a SELECT needs executeQuery

    sel.bind("ID", 1);
    auto rs = sel.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_THROW(rs.text("NAO_HA"), std::logic_error);
    // Only columns 0 and 1 exist.
    EXPECT_THROW(rs.getInt(2), std::logic_error);
    EXPECT_THROW(rs.value(-1), std::logic_error);
    EXPECT_EQ(rs.text("nome"), "a");

    fb::Statement ins(db.att(), tx, "INSERT INTO T (ID) VALUES (2)");
    ins.execute();
    EXPECT_THROW(ins.returned().getInt("ID"), std::logic_error);  // no RETURNING
}

TEST_F(FbLayer, OptionalValuesBindNullWhenEmpty) {
    fb::Transaction tx(db.att());
    // The unnamed ? is bound by index 0 while the rest are bound by name. The same statement is
    // rebound and run again for the second row.
    fb::Statement ins(db.att(), tx, "INSERT INTO T (ID, NOME, PAI, DIA, VALOR) VALUES (?, :NOME, :PAI, :DIA, :VALOR)");
    const std::optional<int> semPai;
    // nonEmpty(""), an empty optional and validDate(QDate()) each bind NULL.
    ins.bind(0, std::optional<int>(1)).bind("NOME", fb::nonEmpty("")).bind("PAI", semPai);
    ins.bind("DIA", fb::validDate(QDate())).bind("VALOR", std::optional<money::Money>());
    ins.execute();
    ins.bind(0, std::optional<int>(2)).bind("NOME", fb::nonEmpty("b")).bind("PAI", std::optional<int>(1));
    ins.bind("DIA", fb::validDate(QDate(2024, 3, 1))).bind("VALOR", std::optional<money::Money>(money::Money::fromCents(150)));
    ins.execute();

    fb::Statement sel(db.att(), tx, "SELECT ID, NOME, PAI, DIA, VALOR FROM T ORDER BY ID");
    auto rs = sel.executeQuery();
    ASSERT_TRUE(rs.next());
    for (const char* coluna : {"NOME", "PAI", "DIA", "VALOR"}) EXPECT_TRUE(rs.isNull(coluna)) << coluna;
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("NOME"), "b");
    EXPECT_EQ(rs.getInt("PAI"), 1);
    EXPECT_EQ(rs.getDate("DIA"), QDate(2024, 3, 1));
    EXPECT_EQ(rs.getMoney("VALOR")->cents(), 150);
}

// A 64-bit value read as int must not wrap around into another number.
TEST_F(FbLayer, GetIntRefusesAValueBeyondInt) {
    fb::Transaction tx(db.att());
    fb::Statement sel(db.att(), tx,
                      "SELECT CAST(:A AS BIGINT) AS A, CAST(:B AS BIGINT) AS B, CAST(:C AS BIGINT) AS C,"
                      " CAST(:D AS BIGINT) AS D FROM RDB$DATABASE");
    // Held as qint64 so that +1 and -1 step past int's range without overflowing before the bind.
    const qint64 maior = std::numeric_limits<int>::max(), menor = std::numeric_limits<int>::min();
    sel.bind("A", maior).bind("B", menor).bind("C", maior + 1).bind("D", menor - 1);
    auto rs = sel.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.getInt("A"), std::numeric_limits<int>::max());
    EXPECT_EQ(rs.getInt("B"), std::numeric_limits<int>::min());
    // getInt64 reads 2147483648, which getInt refuses with a FbError whose message names the
    // column.
    EXPECT_EQ(rs.getInt64("C"), maior + 1);
    for (const char* coluna : {"C", "D"}) {
        try {
            rs.getInt(coluna);
            ADD_FAILURE() << coluna << " read as int";
        } catch (const fb::FbError& e) {
            EXPECT_EQ(e.code(), isc_numeric_out_of_range);
            EXPECT_TRUE(e.message().contains(QStringLiteral("coluna %1").arg(coluna))) << e.message().toStdString();
        }
    }
}

TEST_F(FbLayer, ErrorsCarryTheFirebirdCodeAndConnection) {
    fb::Transaction tx(db.att());
    fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
    try {
        // The repeated primary key gives kUniqueKeyViolation, and the error names the temporary
        // database's connection as "Teste".
        fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kUniqueKeyViolation);
        EXPECT_EQ(e.connection(), "Teste");
    }
    try {
        // PAI 99 points at no row, which breaks the self-reference.
        fb::Statement(db.att(), tx, "INSERT INTO T (ID, PAI) VALUES (2, 99)").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kForeignKey);
    }
    try {
        // The unknown table fails while the statement is prepared in its constructor, and the
        // table name appears as its own \r\n line of the message.
        fb::Statement(db.att(), tx, "SELECT * FROM NAO_EXISTE");
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kDsqlError);
        EXPECT_TRUE(e.message().split("\r\n").contains("NAO_EXISTE")) << e.message().toStdString();
    }
}

TEST_F(FbLayer, NoWaitLockConflictFailsAtOnceNamingTheOtherTransaction) {
    {
        fb::Transaction tx(db.att());
        fb::Statement(db.att(), tx, "INSERT INTO T (ID, NOME) VALUES (1, 'a')").execute();
        tx.commit();
    }
    // A second attachment updates the row and keeps its transaction open, so the row stays locked.
    auto other = db.openAnother();
    fb::Transaction holder(*other);
    fb::Statement(*other, holder, "UPDATE T SET NOME = 'b' WHERE ID = 1").execute();

    fb::Transaction tx(db.att());
    try {
        fb::Statement(db.att(), tx, "UPDATE T SET NOME = 'c' WHERE ID = 1").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        // The update fails at once instead of waiting, and the message contains "number is ",
        // which is followed by the other transaction's number.
        EXPECT_EQ(e.code(), fb::codes::kLockConflict) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("number is ")) << e.message().toStdString();
    }
}

TEST_F(FbLayer, AnEndedTransactionRefusesToCommitOrRunStatements) {
    fb::Transaction tx(db.att());
    // Prepared before the commit, so it checks that an existing statement refuses to run once its
    // transaction has ended.
    fb::Statement ins(db.att(), tx, "INSERT INTO T (ID) VALUES (1)");
    tx.commit();
    EXPECT_FALSE(tx.isActive());
    EXPECT_THROW(tx.commit(), std::logic_error);
    EXPECT_THROW(tx.commitRetaining(), std::logic_error);
    EXPECT_THROW(tx.rollbackRetaining(), std::logic_error);
    // Once the transaction has ended, rollback does nothing instead of throwing.
    EXPECT_NO_THROW(tx.rollback());  // cleanup paths may call it whatever happened
    EXPECT_THROW(ins.execute(), std::logic_error);
    EXPECT_THROW(fb::Statement(db.att(), tx, "SELECT ID FROM T"), std::logic_error);
    EXPECT_THROW(db.att().executeImmediate(tx, "DELETE FROM T"), std::logic_error);
}

// A connection ended from outside (an administrator, a server shutdown) fails every call with
// the database's error, and what was open on it is still let go without a crash.
TEST_F(FbLayer, AKilledConnectionFailsWithTheDatabaseErrorAndIsReleased) {
    // The attachment's id is read in an inner scope so that its transaction ends before the kill.
    auto vitima = db.openAnother();
    qint64 id = 0;
    {
        fb::Transaction tx(*vitima);
        fb::Statement st(*vitima, tx, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        auto rs = st.executeQuery();
        ASSERT_TRUE(rs.next());
        id = *rs.getInt64(0);
    }
    fb::Transaction tx(*vitima);
    fb::Statement ins(*vitima, tx, "INSERT INTO T (ID, TEXTO) VALUES (:ID, :TEXTO)");
    ins.bind("ID", 1).bind("TEXTO", QStringLiteral("texto longo"));
    // Deleting the row from MON$ATTACHMENTS through the other attachment ends vitima from outside,
    // after ins was prepared and bound.
    testing_support::executa(db.att(), "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
    for (int vez = 0; vez < 2; ++vez) {  // the blob of the input fails to be written, each time
        try {
            ins.execute();
            FAIL();
        } catch (const fb::FbError& e) {
            EXPECT_EQ(e.code(), fb::codes::kAttachmentShutdown) << e.message().toStdString();
        }
    }
    // The failed commit throws the database's error and does not mark the transaction as ended.
    EXPECT_THROW(tx.commit(), fb::FbError);
    EXPECT_TRUE(tx.isActive());  // not ended: the destructor still tries to roll back
}

TEST_F(FbLayer, RollbackOnDestructionAndCommitRetaining) {
    {
        // The transaction is destroyed without a commit, so row 1 is rolled back.
        fb::Transaction tx(db.att());
        fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
    }  // not committed
    fb::Transaction tx(db.att());
    fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (2)").execute();
    // commitRetaining makes row 2 visible to other attachments and leaves tx active.
    tx.commitRetaining();
    EXPECT_TRUE(tx.isActive());
    auto other = db.openAnother();
    fb::Transaction tx2(*other, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(*other, tx2, "SELECT LIST(ID) FROM T");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    // LIST shows only "2": the rolled-back row 1 is gone, and row 2 is visible to another
    // attachment's read-only transaction.
    EXPECT_EQ(rs.text(0), "2");
}
