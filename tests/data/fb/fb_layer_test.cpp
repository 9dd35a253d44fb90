#include <gtest/gtest.h>

#include "data/fb/fb_error.h"
#include "data/fb/named_params.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;
using testing_support::ddl;

namespace {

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
    const QString longText = QString(70000, u'x') + QStringLiteral("ção");
    ins.bind("ID", 1).bind("NOME", QStringLiteral("Ação 'quoted'; DROP TABLE T")).bind("FLAG", QStringLiteral("S"));
    ins.bind("VALOR", money::Money::fromCents(-123456)).bind("TAXA", 0.125);
    ins.bind("DIA", QDate(2024, 2, 1)).bind("MOMENTO", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    ins.bind("TEXTO", longText);
    EXPECT_EQ(ins.execute(), 1u);

    fb::Statement sel(db.att(), tx, "SELECT * FROM T WHERE ID = :ID");
    sel.bind("id", 1);
    auto rs = sel.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("nome"), QStringLiteral("Ação 'quoted'; DROP TABLE T"));
    EXPECT_EQ(rs.text("FLAG"), "S");
    EXPECT_EQ(rs.getMoney("VALOR")->cents(), -123456);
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
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T"), 0);
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T", 1), 1);
    EXPECT_EQ(db.att().generatorValue(tx, "GEN_T"), 1);
    EXPECT_THROW(db.att().generatorValue(tx, "GEN_T; DROP TABLE T"), fb::FbError);

    fb::Statement ins(db.att(), tx, "INSERT INTO T (ID, NOME, VALOR) VALUES (:ID, :NOME, :V) RETURNING ID, NOME");
    ins.bind("ID", 7).bind("NOME", QVariant()).bind("V", QVariant());
    ins.execute();
    EXPECT_EQ(*ins.returned().getInt("ID"), 7);
    EXPECT_TRUE(ins.returned().isNull("NOME"));

    fb::Statement missing(db.att(), tx, "SELECT * FROM T WHERE ID = :ID");
    EXPECT_THROW(missing.executeQuery(), fb::FbError);  // unbound parameter
}

TEST_F(FbLayer, ErrorsCarryTheFirebirdCodeAndConnection) {
    fb::Transaction tx(db.att());
    fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
    try {
        fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kUniqueKeyViolation);
        EXPECT_EQ(e.connection(), "Teste");
    }
    try {
        fb::Statement(db.att(), tx, "INSERT INTO T (ID, PAI) VALUES (2, 99)").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kForeignKey);
    }
    try {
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
    auto other = db.openAnother();
    fb::Transaction holder(*other);
    fb::Statement(*other, holder, "UPDATE T SET NOME = 'b' WHERE ID = 1").execute();

    fb::Transaction tx(db.att());
    try {
        fb::Statement(db.att(), tx, "UPDATE T SET NOME = 'c' WHERE ID = 1").execute();
        FAIL();
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), fb::codes::kLockConflict) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("number is ")) << e.message().toStdString();
    }
}

TEST_F(FbLayer, RollbackOnDestructionAndCommitRetaining) {
    {
        fb::Transaction tx(db.att());
        fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (1)").execute();
    }  // not committed
    fb::Transaction tx(db.att());
    fb::Statement(db.att(), tx, "INSERT INTO T (ID) VALUES (2)").execute();
    tx.commitRetaining();
    EXPECT_TRUE(tx.isActive());
    auto other = db.openAnother();
    fb::Transaction tx2(*other, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(*other, tx2, "SELECT LIST(ID) FROM T");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text(0), "2");
}
