/*
 * Checks the fatura schema on a scratch database. Six tables must fill their key column when an
 * insert leaves it out, and their numbering must move past a key written by hand. AGORA must
 * return the server's clock, and USUARIOS must accept both password columns. EMPRESAS must refuse
 * a repeated company number while accepting several rows without one. The key test commits each
 * row separately so that the next insert sees it.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

// Appends RETURNING with the key column and commits the row in its own transaction. It returns the
// key, or -1 when the key comes back NULL.
qint64 insertReturningKey(fb::Attachment& att, const QString& sql, const QString& keyColumn) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql + QStringLiteral(" RETURNING ") + keyColumn);
    st.execute();
    qint64 key = st.returned().getInt64(0).value_or(-1);
    tx.commit();
    return key;
}

}  // namespace

TEST(FaturaSchema, ServerAssignsKeysAndKeepsExplicitOnesClearOfTheGenerator) {
    TempDatabase db(QStringLiteral("fatura"));
    struct Case {
        const char* insertWithoutKey;
        const char* insertWithKey;  // key 50
        const char* keyColumn;
    };
    const Case cases[] = {
        {"INSERT INTO USUARIOS (A_NOME) VALUES ('ANA')", "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (50, 'BIA')",
         "CODIGO"},
        {"INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA) VALUES ('A', 'CONTABIL')",
         "INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO) VALUES (50, 'B')", "INDICE"},
        {"INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA) VALUES (2, 'Livro Razão')",
         "INSERT INTO ACESSOSCONTABIL (ACESSO, OPERADOR, PROGRAMA) VALUES (50, 2, 'Plano')", "ACESSO"},
        {"INSERT INTO CARTA (DE, PARA) VALUES (1, 2)", "INSERT INTO CARTA (INDICE, DE, PARA) VALUES (50, 1, 2)",
         "INDICE"},
        {"INSERT INTO LOGUSUARIO (USUARIO) VALUES (3)", "INSERT INTO LOGUSUARIO (INDICE, USUARIO) VALUES (50, 3)",
         "INDICE"},
        {"INSERT INTO ERROSUSER (CODIGO) VALUES (3)", "INSERT INTO ERROSUSER (SEQUENCIA, CODIGO) VALUES (50, 3)",
         "SEQUENCIA"},
    };
    // For each table, the first insert without a key goes into an empty table and gets 1. The
    // explicit insert writes 50, and the next insert without a key must get 51, not 2.
    for (const Case& c : cases) {
        // Labels any failure with the insert statement of the table being checked.
        SCOPED_TRACE(c.insertWithoutKey);
        EXPECT_EQ(insertReturningKey(db.att(), QString::fromUtf8(c.insertWithoutKey), c.keyColumn), 1);
        EXPECT_EQ(insertReturningKey(db.att(), QString::fromUtf8(c.insertWithKey), c.keyColumn), 50);
        EXPECT_EQ(insertReturningKey(db.att(), QString::fromUtf8(c.insertWithoutKey), c.keyColumn), 51);
    }
}

TEST(FaturaSchema, AgoraGivesTheServerClockAndUsersKeepBothPasswordColumns) {
    TempDatabase db(QStringLiteral("fatura"));
    fb::Transaction tx(db.att());
    fb::Statement now(db.att(), tx, QStringLiteral("SELECT * FROM AGORA"));
    auto rs = now.executeQuery();
    ASSERT_TRUE(rs.next());
    // The server's time must be within 60 seconds of this machine's clock in either direction,
    // because the absolute value of the difference is taken.
    EXPECT_LT(std::llabs(rs.getDateTime(0)->secsTo(QDateTime::currentDateTime())), 60);

    fb::Statement user(db.att(), tx,
                       QStringLiteral("INSERT INTO USUARIOS (CODIGO, SENHA, SENHA_HASH) VALUES (1, 'x', :H)"));
    // A 128-character value is bound to SENHA_HASH alongside the plain SENHA. Both columns must
    // therefore exist, and SENHA_HASH must hold that length.
    user.bind("H", QString(128, u'a'));
    // execute returns the number of affected rows, which is 1 for this single insert.
    EXPECT_EQ(user.execute(), 1u);
}

TEST(FaturaSchema, CompanyNumbersAreUniqueButTheUnnumberedRowIsAllowed) {
    TempDatabase db(QStringLiteral("fatura"));
    fb::Transaction tx(db.att());
    db.att().executeImmediate(tx, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'A')"));
    // Two rows with a NULL CODIGO must both be accepted, so the uniqueness rule does not treat
    // NULLs as equal.
    db.att().executeImmediate(tx, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (NULL, 'B')"));
    db.att().executeImmediate(tx, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (NULL, 'C')"));
    try {
        // A second company number 1 in the same transaction must be refused with the expected
        // code. FAIL is reached only if the insert is accepted.
        db.att().executeImmediate(tx, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'A')"));
        FAIL() << "duplicate company number accepted";
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), 335544665);
    }
}
