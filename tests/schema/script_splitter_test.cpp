/*
 * Feeds splitStatements a script whose semicolons sit inside a string default, line and block
 * comments, and a SET TERM ^ procedure body. It expects three statements with no terminators,
 * comments or SET TERM lines.
 */
#include <gtest/gtest.h>

#include "schema/script_splitter.h"

TEST(ScriptSplitter, HonoursSetTermQuotesAndComments) {
    auto parts = schema::splitStatements(
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';'); -- a comment; here\n"
        "/* block; comment */\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO A VALUES ('it''s;');\n");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(parts[1], "CREATE PROCEDURE P AS BEGIN EXIT; END");
    EXPECT_EQ(parts[2], "INSERT INTO A VALUES ('it''s;')");
}
