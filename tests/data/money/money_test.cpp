/*
 * Pins down the Money type, which keeps amounts as whole cents in a qint64. Doubles are rounded
 * half to even on their shortest typed decimal, not on their binary value. Text is parsed the
 * Brazilian way, with a point for thousands and a comma for cents; ambiguous or oversized text is
 * refused with a ParseError. Conversions and arithmetic that pass the limit throw MoneyOutOfRange,
 * and the limit is the same in both signs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/money/money.h"

TEST(Money, RoundsHalvesToEvenOnTheTypedDecimal) {
    // 2.675 gives 268 because the digit before the half is odd, and 2.665 gives 266 because it is
    // even. Likewise 10.005 stays at 1000 and 10.015 rises to 1002.
    struct Case { double in; qint64 cents; } cases[] = {
        {2.675, 268}, {2.665, 266}, {10.005, 1000}, {10.015, 1002}, {-2.675, -268},
        {0.1 + 0.2, 30}, {1234567.891, 123456789}, {0.0, 0}, {-0.004, 0},
    };
    for (auto c : cases) EXPECT_EQ(money::Money::fromDouble(c.in).cents(), c.cents) << c.in;
}

TEST(Money, ParsesAndFormatsTheBrazilianWay) {
    EXPECT_EQ(money::Money::parse("1.234,56")->cents(), 123456);
    EXPECT_EQ(money::Money::parse("1234,5")->cents(), 123450);
    // Half of a cent rounds to the even zero, and the sign is lost.
    EXPECT_EQ(money::Money::parse("-0,005")->cents(), 0);
    EXPECT_FALSE(money::Money::parse("12a").has_value());
    EXPECT_FALSE(money::Money::parse("").has_value());
    EXPECT_EQ(money::Money::fromCents(123456789).format(), "1.234.567,89");
    EXPECT_EQ(money::Money::fromCents(-5).format(), "-0,05");
    EXPECT_EQ(money::Money::fromCents(-150000).formatDC(), "1.500,00C");
    EXPECT_EQ(money::Money::fromCents(150000).formatDC(), "1.500,00D");
    EXPECT_EQ(money::Money::fromCents(0).formatDC(), "0,00");
    EXPECT_EQ(money::Money::fromCents(-123456).plain(), "-1234,56");
}

TEST(Money, ThePointOnlySeparatesThousandsAndWhatDoesNotFitIsRefused) {
    using E = money::Money::ParseError;
    // Each case holds either the expected cents or the error that parse must report; the error
    // field is ignored when cents are given.
    struct Case {
        const char* text;
        std::optional<qint64> cents;
        E error;
    } cases[] = {
        {"1.500", 150000, {}},
        {"1,5", 150, {}},
        {"1.500,25", 150025, {}},
        {"12.345.678,9", 1234567890, {}},
        {" -1.500 ", -150000, {}},
        {",5", 50, {}},
        {"1,505", 150, {}},  // halves to even, as typed
        {"92.233.720.368.547.758,07", std::numeric_limits<qint64>::max(), {}},
        {"-92233720368547758,07", -std::numeric_limits<qint64>::max(), {}},
        // Where the point could be a decimal point the value is refused, not guessed.
        {"1.5", std::nullopt, E::Ambiguous},
        {"1234.56", std::nullopt, E::Ambiguous},
        {"1.50", std::nullopt, E::Ambiguous},
        {"1.5000", std::nullopt, E::Ambiguous},
        {".5", std::nullopt, E::Ambiguous},
        {"1,234.56", std::nullopt, E::Ambiguous},
        {"1234.567", std::nullopt, E::Ambiguous},
        // Used to become 0,00 (the digits overflowed and were read as nothing).
        {"99999999999999999999", std::nullopt, E::OutOfRange},
        {"92.233.720.368.547.758,08", std::nullopt, E::OutOfRange},
        {"92233720368547758,075", std::nullopt, E::OutOfRange},  // the rounding itself passes the limit
        {"12a", std::nullopt, E::NotANumber},
        {"1,2,3", std::nullopt, E::NotANumber},
        {"-", std::nullopt, E::NotANumber},
        {"١٢", std::nullopt, E::NotANumber},  // digits, but not ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The out-parameter is preset, so only the cases that expect another error prove that
        // parse wrote it.
        E error = E::NotANumber;
        const auto m = money::Money::parse(QString::fromUtf8(c.text), &error);
        ASSERT_EQ(m.has_value(), c.cents.has_value());
        if (m) EXPECT_EQ(m->cents(), *c.cents);
        else EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(money::Money::describe(E::Ambiguous),
              "o ponto só separa os milhares e a vírgula, os centavos: escreva 1.500,00 para mil e quinhentos ou "
              "1,50 para um e meio");
}

TEST(Money, DoublesThatCannotBeAmountsAndSumsPastTheLimitThrow) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // 1e17 units would be 1e19 cents, past the qint64 maximum of about 9.22e18. 9.2e16 gives
    // 9.2e18 cents and still fits.
    for (double v : {nan, inf, -inf, 1e17, -1e17, 1e300}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(money::Money::fromDouble(v), money::MoneyOutOfRange);
        EXPECT_FALSE(money::Money::tryFromDouble(v).has_value());
    }
    EXPECT_EQ(money::Money::fromDouble(9.2e16).cents(), 9200000000000000000);
    // -0.125 is -12.5 cents, and the half goes to the even -12.
    EXPECT_EQ(money::Money::tryFromDouble(-0.125)->cents(), -12);

    const money::Money max = money::Money::fromCents(std::numeric_limits<qint64>::max());
    EXPECT_THROW(max + money::Money::fromCents(1), money::MoneyOutOfRange);
    // The lower limit is -max, not the qint64 minimum, so taking one more cent from -max is
    // refused even though the type could hold it.
    EXPECT_THROW(-max - money::Money::fromCents(1), money::MoneyOutOfRange);
    EXPECT_THROW(-max - max, money::MoneyOutOfRange);
    money::Money soma = max;
    EXPECT_THROW(soma += max, money::MoneyOutOfRange);
    // A refused compound addition leaves the left operand unchanged.
    EXPECT_EQ(soma, max);  // untouched by the refused sum
    EXPECT_EQ((max - max).cents(), 0);
    EXPECT_EQ((-max).abs(), max);
    EXPECT_STREQ(money::MoneyOutOfRange().what(),
                 "Valor fora do limite: o sistema guarda valores até 92.233.720.368.547.758,07 (em módulo)");
}
