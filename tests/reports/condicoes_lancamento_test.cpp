/*
 * Checks the SQL condition texts that the report filters build. Each one is made only from dates
 * written as DATE literals, integer centre codes and fixed words, and conditions joined with &&
 * become a parenthesized AND. A centre selection becomes a COALESCE on the line's centre, so a
 * line without a centre counts as centre 0: a list gets 0 added unless SemCentro::Exclui is
 * passed, a range becomes BETWEEN and all() becomes (1=1). An empty selection gives no condition
 * at all, so the caller can answer the user instead of sending broken SQL.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "reports/condicoes_lancamento.h"

TEST(CondicoesLancamento, BuildsTextOnlyFromDatesIntegersAndFixedWords) {
    EXPECT_EQ(reports::todasAsLinhas().textoLiteral(), QStringLiteral("(1=1)"));
    EXPECT_EQ(reports::lancamentosDoPeriodo(QDate(2024, 2, 1), QDate(2024, 2, 29)).textoLiteral(),
              QStringLiteral("(LANCACONTABIL1.DATA BETWEEN DATE '2024-02-01' AND DATE '2024-02-29')"));
    EXPECT_EQ((reports::lancamentosAte(QDate(2024, 1, 5)) && reports::semEncerramento()).textoLiteral(),
              QStringLiteral("((LANCACONTABIL1.DATA <= DATE '2024-01-05') AND "
                             "(LANCACONTABIL1.ENCERRAMENTO IS DISTINCT FROM 'S'))"));
    // The list {7, 1, 7} comes out sorted, with the repeated 7 dropped and 0 added in front:
    // (0,1,7).
    EXPECT_EQ(reports::linhasDosCentros(costs::CostCentreSelection::list({7, 1, 7}))->textoLiteral(),
              QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) IN (0,1,7))"));
    // The journal, the listing and the trial balances leave the lines without a centre out of
    // a ticked list, unless centre 0 itself is ticked.
    EXPECT_EQ(reports::linhasDosCentros(costs::CostCentreSelection::list({7, 1}), reports::SemCentro::Exclui)->textoLiteral(),
              QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) IN (1,7))"));
    // With Exclui, a 0 the user ticked stays in the list.
    EXPECT_EQ(reports::linhasDosCentros(costs::CostCentreSelection::list({0, 7}), reports::SemCentro::Exclui)->textoLiteral(),
              QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) IN (0,7))"));
    EXPECT_EQ(reports::linhasDosCentros(costs::CostCentreSelection::range(3, 9))->textoLiteral(),
              QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) BETWEEN 3 AND 9)"));
    EXPECT_EQ(reports::linhasDosCentros(costs::CostCentreSelection::all())->textoLiteral(), QStringLiteral("(1=1)"));
    // A null start date, or a start after the end, throws instead of building a condition.
    EXPECT_THROW(reports::lancamentosDoPeriodo(QDate(), QDate(2024, 1, 1)), std::invalid_argument);
    EXPECT_THROW(reports::lancamentosDoPeriodo(QDate(2024, 2, 1), QDate(2024, 1, 1)), std::invalid_argument);
}

TEST(CondicoesLancamento, LongSelectionsStayWithinTheServersListLimit) {
    QList<int> many;
    // The 2500 codes plus the added 0 make 2501 values, which must be split over three IN lists;
    // the first list starts at 0 and the last ends at 2500.
    for (int i = 1; i <= 2500; ++i) many << i;
    const QString text = reports::linhasDosCentros(costs::CostCentreSelection::list(many))->textoLiteral();
    EXPECT_EQ(text.count(QStringLiteral(" IN (")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("IN (0,1,2,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",2500))")));
}

TEST(CostCentreSelection, NothingTickedIsAnAnswerNotAnSqlError) {
    // An empty list is the "nothing" selection: it gives no condition, no list text and no bounds,
    // only a message for the user.
    const costs::CostCentreSelection nothing = costs::CostCentreSelection::list({});
    EXPECT_TRUE(nothing.isNothing());
    EXPECT_FALSE(reports::linhasDosCentros(nothing).has_value());
    EXPECT_FALSE(nothing.listText().has_value());
    EXPECT_FALSE(nothing.bounds().has_value());
    EXPECT_FALSE(costs::CostCentreSelection::nothingSelectedMessage().isEmpty());
    // A reversed range (9 to 3) also counts as nothing, not as a BETWEEN that matches no line.
    EXPECT_TRUE(costs::CostCentreSelection::range(9, 3).isNothing());

    struct Case {
        costs::CostCentreSelection selection;
        std::optional<QString> list;
    };
    // listText always starts with 0, and all() gives only "0". A list of just {0} still gives
    // "0,0", while a range gives no list.
    const Case cases[] = {
        {costs::CostCentreSelection::all(), QStringLiteral("0")},
        {costs::CostCentreSelection::list({12, 1, 7}), QStringLiteral("0,1,7,12")},
        {costs::CostCentreSelection::list({0}), QStringLiteral("0,0")},  // only lines without a centre
        {costs::CostCentreSelection::range(1, 5), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.selection.listText(), c.list);

    // The bounds of all() are two null variants, meaning no lower or upper limit; a range gives
    // its two ints.
    const auto all = costs::CostCentreSelection::all().bounds();
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(all->first.isNull() && all->second.isNull());
    const auto range = costs::CostCentreSelection::range(1, 5).bounds();
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->first.toInt(), 1);
    EXPECT_EQ(range->second.toInt(), 5);
}
