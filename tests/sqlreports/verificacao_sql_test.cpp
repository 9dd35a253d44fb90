// Only one SELECT reaches the database: the statement check and the read-only runner, on a
// real embedded database whose rows and generators are counted after each refusal.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/regra_recusada.h"
#include "sqlreports/consulta_relatorio.h"
#include "sqlreports/verificacao_sql.h"
#include "support/temp_database.h"

using namespace sqlreports;

// Each case pairs a statement with whether recusaInstrucao must return no refusal. Keywords inside
// string literals, quoted identifiers and comments must not count, and repeated trailing
// semicolons are allowed. Writes, procedure calls, generator advances, a second statement after a
// semicolon, FOR UPDATE and empty or comment-only text must be refused.
TEST(VerificacaoSql, AcceptsOneSelectAndRefusesWhatWritesOrRunsCode) {
    struct Caso {
        const char* sql;
        bool aceita;
    };
    const Caso casos[] = {
        {"select * from HISTORICO", true},
        {"  SELECT a FROM t;  ", true},
        {"with x as (select 1 n from rdb$database) select n from x", true},
        {"select 'delete; update' as texto, \"UPDATE\" from t -- drop table t\n", true},
        {"select 1 from t /* ; insert into t */", true},
        {"select cast(n as varchar(10) character set utf8) from t", true},
        {"delete from HISTORICO", false},
        {"update HISTORICO set NOME = 'x'", false},
        {"insert into t values (1)", false},
        {"merge into t using s on 1=1 when matched then delete", false},
        {"execute procedure P", false},
        {"execute block as begin delete from t; end", false},
        {"select * from t; delete from t", false},
        {"select * from t;;", true},
        {"select 1 from t; select 2 from t", false},
        {"select gen_id(GEN_X, 1) from rdb$database", false},
        {"select next value for GEN_X from rdb$database", false},
        {"drop table t", false},
        {"select * from t where exists (select 1 from u) for update", false},
        {"", false},
        {"-- nada", false},
    };
    // A case passes when the refusal is absent exactly for the accepted text; streaming c.sql
    // names the failing statement in the report.
    for (const Caso& c : casos)
        EXPECT_EQ(!recusaInstrucao(QString::fromUtf8(c.sql)).has_value(), c.aceita) << c.sql;
}

namespace {

// Each test gets a fresh "contabil" database with three VENDAS rows, a generator that has not been
// advanced and a procedure that empties VENDAS, so a refusal can be checked afterwards by counting
// rows and reading the generator.
class ConsultaTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ddl(banco.att(), "CREATE TABLE VENDAS (ID INTEGER, CLIENTE VARCHAR(20), DATA DATE, VALOR NUMERIC(12,2))");
        testing_support::ddl(banco.att(), "CREATE GENERATOR GEN_VENDAS");
        testing_support::ddl(banco.att(),
                             "CREATE PROCEDURE APAGA_VENDAS AS BEGIN DELETE FROM VENDAS; END");
        // Two rows are for Ana in March and one is for Bia in April, so a March range filtered on
        // Ana returns IDs 1 and 2.
        const char* linhas[] = {"(1, 'Ana', '2024-03-01', 10)", "(2, 'Ana', '2024-03-15', 5)", "(3, 'Bia', '2024-04-02', 7)"};
        for (const char* l : linhas) testing_support::executa(banco.att(), QStringLiteral("INSERT INTO VENDAS VALUES ") + l);
    }

    // The count runs in a transaction of its own, so it sees whatever a refused statement might
    // have left behind. It returns -1 if the count comes back without a value.
    qint64 quantas() {
        fb::Transaction tx(banco.att());
        fb::Statement st(banco.att(), tx, "SELECT COUNT(*) FROM VENDAS");
        auto rs = st.executeQuery();
        rs.next();
        return rs.getInt64(0).value_or(-1);
    }

    // The value stays 0 only if no gen_id or NEXT VALUE FOR call slipped through a refusal.
    qint64 gerador() {
        fb::Transaction tx(banco.att());
        return banco.att().generatorValue(tx, "GEN_VENDAS");
    }

    // Drains proxima() until it returns an empty optional, copying each row. Refusals and engine
    // errors propagate to the caller, where regraRecusada or EXPECT_THROW catch them.
    std::vector<QVariantList> roda(const QString& sql, const QVariantMap& p = {}) {
        ConsultaRelatorio c(banco.att(), sql, p);
        std::vector<QVariantList> out;
        while (auto l = c.proxima()) out.push_back(*l);
        return out;
    }

    testing_support::TempDatabase banco{"contabil"};
};

}  // namespace

TEST_F(ConsultaTest, NamedParametersAreBoundAndTheDynamicFilterNamesWithoutValueAreNull) {
    // The parameter names differ in case from the map keys (:data1 and "DATA1", :DATA2 and
    // "data2", :cliente and "Cliente"), so the binding must match names case-insensitively.
    auto linhas = roda("SELECT ID FROM VENDAS WHERE DATA BETWEEN :data1 AND :DATA2 AND CLIENTE = :cliente ORDER BY ID",
                       {{"DATA1", QDate(2024, 3, 1)}, {"data2", QDate(2024, 3, 31)}, {"Cliente", "Ana"}});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].at(0).toInt(), 1);
    EXPECT_EQ(linhas[1].at(0).toInt(), 2);
    // The runner accepts a trailing semicolon and trailing spaces as well.
    EXPECT_EQ(roda("SELECT ID FROM VENDAS WHERE ID = 3;  ").size(), 1u);
    // A value that reads as SQL is only a value.
    EXPECT_TRUE(roda("SELECT ID FROM VENDAS WHERE CLIENTE = :cliente", {{"cliente", "x' OR '1'='1"}}).empty());
    // ":medico1" has no input: NULL, so the condition holds for no row; an unknown name is refused.
    EXPECT_TRUE(roda("SELECT ID FROM VENDAS WHERE ID = :medico1").empty());
    // The refusal message gives the parameter name in upper case.
    EXPECT_EQ(testing_support::regraRecusada([&] { roda("SELECT ID FROM VENDAS WHERE ID = :outro"); }),
              "Informe o valor do parâmetro :OUTRO do relatório.");
}

TEST_F(ConsultaTest, AStatementThatWritesIsRefusedAndTheDatabaseIsUnchanged) {
    // Each of these statements would delete rows, change values or advance GEN_VENDAS.
    const char* recusadas[] = {
        "delete from VENDAS",
        "update VENDAS set VALOR = 0",
        "execute procedure APAGA_VENDAS",
        "select * from VENDAS; delete from VENDAS",
        "select gen_id(GEN_VENDAS, 1) from rdb$database",
        "select next value for GEN_VENDAS from rdb$database",
    };
    for (const char* sql : recusadas)
        EXPECT_FALSE(testing_support::regraRecusada([&] { roda(QString::fromUtf8(sql)); }).isEmpty()) << sql;
    // After all six refusals the table still holds its three rows and the generator has not moved.
    EXPECT_EQ(quantas(), 3);
    EXPECT_EQ(gerador(), 0);
}

TEST_F(ConsultaTest, TheReadOnlyTransactionStopsAWriteTheCheckCannotSee) {
    // A selectable procedure that writes passes the text check; the transaction refuses it.
    testing_support::ddl(banco.att(),
                         "CREATE PROCEDURE APAGA_E_CONTA RETURNS (N INTEGER) AS BEGIN DELETE FROM VENDAS; N = 1; SUSPEND; END");
    // The error here comes from the engine, not from a refusal. The count that follows shows that
    // the DELETE inside the procedure did not take effect.
    EXPECT_THROW(roda("select N from APAGA_E_CONTA"), fb::FbError);
    EXPECT_EQ(quantas(), 3);
}

TEST_F(ConsultaTest, ARunawayQueryIsCancelledFromAnotherThread) {
    std::atomic_bool cancelado{false};
    ConsultaRelatorio c(banco.att(),
                        "SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D");
    // The flag is set after 300 ms. proxima receives its address and must notice the change while
    // the statement is still running.
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelado = true;
    });
    QElapsedTimer relogio;
    relogio.start();
    try {
        c.proxima(&cancelado);
        ADD_FAILURE() << "a consulta terminou sem ser cancelada";
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), kOperacaoCancelada) << e.what();
    }
    t.join();
    // Finishing under 10 seconds shows that the cancel cut the query short rather than waiting for
    // it to complete.
    EXPECT_LT(relogio.elapsed(), 10000);
    // The attachment still serves the next statement.
    EXPECT_EQ(quantas(), 3);
}
