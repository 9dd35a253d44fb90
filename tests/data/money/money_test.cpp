#include <gtest/gtest.h>

#include "data/money/money.h"

TEST(Money, RoundsHalvesToEvenOnTheTypedDecimal) {
    struct Case { double in; qint64 cents; } cases[] = {
        {2.675, 268}, {2.665, 266}, {10.005, 1000}, {10.015, 1002}, {-2.675, -268},
        {0.1 + 0.2, 30}, {1234567.891, 123456789}, {0.0, 0}, {-0.004, 0},
    };
    for (auto c : cases) EXPECT_EQ(money::Money::fromDouble(c.in).cents(), c.cents) << c.in;
}

TEST(Money, ParsesAndFormatsTheBrazilianWay) {
    EXPECT_EQ(money::Money::parse("1.234,56")->cents(), 123456);
    EXPECT_EQ(money::Money::parse("1234,5")->cents(), 123450);
    EXPECT_EQ(money::Money::parse("-0,005")->cents(), 0);
    EXPECT_EQ(money::Money::parse("1234.56")->cents(), 123456);
    EXPECT_FALSE(money::Money::parse("12a").has_value());
    EXPECT_FALSE(money::Money::parse("").has_value());
    EXPECT_EQ(money::Money::fromCents(123456789).format(), "1.234.567,89");
    EXPECT_EQ(money::Money::fromCents(-5).format(), "-0,05");
    EXPECT_EQ(money::Money::fromCents(-150000).formatDC(), "1.500,00C");
    EXPECT_EQ(money::Money::fromCents(150000).formatDC(), "1.500,00D");
    EXPECT_EQ(money::Money::fromCents(0).formatDC(), "0,00");
    EXPECT_EQ(money::Money::fromCents(-123456).plain(), "-1234,56");
}
