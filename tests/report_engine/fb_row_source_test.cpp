/*
 * Checks that FbRowSource runs a query with a bound value and feeds its rows into GroupingSource.
 * Amounts stored as NUMERIC(18,2) come back as Money, so group and summary totals are exact, while
 * the DOUBLE PRECISION column stays a double.
 */
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"
#include "support/temp_database.h"

using namespace report_engine;

TEST(FbRowSource, StreamsAQueryWithBoundValuesAndExactAmounts) {
    testing_support::TempDatabase db(QStringLiteral("relatorio"), false);
    {
        fb::Transaction tx(db.att());
        // The table is committed in its own transaction before the insert transaction uses it.
        db.att().executeImmediate(tx, "CREATE TABLE MOVIMENTO (GRUPO CHAR(1), VALOR NUMERIC(18,2), ACESSOS DOUBLE PRECISION)");
        tx.commit();
    }
    {
        fb::Transaction tx(db.att());
        // Amounts are written in Brazilian format, with "1.234,56" using the dot for thousands,
        // and are parsed by Money::parse.
        const struct { const char* grupo; const char* valor; double acessos; } rows[] = {
            {"A", "0,10", 3}, {"A", "0,20", 4}, {"B", "1.234,56", 5}, {"C", "9,99", 6},
        };
        for (const auto& r : rows)
            fb::Statement(db.att(), tx, "INSERT INTO MOVIMENTO VALUES (:G, :V, :N)")
                .bind("G", QString::fromLatin1(r.grupo))
                .bind("V", *money::Money::parse(QString::fromLatin1(r.valor)))
                .bind("N", r.acessos)
                .execute();
        tx.commit();
    }
    // Binding FORA to C leaves group C and its 9,99 out of the rows.
    auto rows = std::make_unique<FbRowSource>(
        db.att(), "SELECT GRUPO, VALOR, ACESSOS FROM MOVIMENTO WHERE GRUPO <> :FORA ORDER BY GRUPO",
        FbRowSource::Bindings{{"FORA", QStringLiteral("C")}}, QStringList{"valor"});
    // The field names are those of the SELECT list, in order.
    EXPECT_EQ(rows->fieldNames(), QStringList({"GRUPO", "VALOR", "ACESSOS"}));
    // Groups on GRUPO and totals VALOR in each group footer and in the final summary.
    GroupingSource source(std::move(rows), GroupingSpec{{{"GRUPO"}}, {"VALOR"}});
    QStringList totals;
    while (source.next()) {
        const Record& r = source.current();
        if (r.kind() == RecordKind::Detail) {
            EXPECT_EQ(r.value("ACESSOS").typeId(), QMetaType::Double);
        }
        if (r.kind() == RecordKind::GroupFooter || r.kind() == RecordKind::Summary)
            totals << r.value("VALOR").value<money::Money>().format();
    }
    // A gives 0,10 + 0,20 = 0,30, B gives 1.234,56, and the summary 1.234,86; had C been included,
    // the summary would read 1.244,85.
    EXPECT_EQ(totals, QStringList({"0,30", "1.234,56", "1.234,86"}));
}
