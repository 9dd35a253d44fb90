#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace money {

// An amount of money in integer cents. Every amount the program stores or totals goes
// through here, so rounding happens in one place: halves to even, decided on the decimal
// value the user typed (2,675 is a half even though the double 2.675 is slightly below it).
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    static Money fromDouble(double value);
    // Parses "1.234,56", "1234,56", "-0,5" or "1234.56"; nullopt when the text is not a number.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t cents() const { return cents_; }
    double toDouble() const { return static_cast<double>(cents_) / 100.0; }
    bool isZero() const { return cents_ == 0; }
    Money abs() const { return Money(cents_ < 0 ? -cents_ : cents_); }

    // "#,##0.00" in the Brazilian form: 1.234,56 (negative with a leading minus).
    QString format() const;
    // Unsigned amount followed by "D" (positive) or "C" (negative); zero without a letter.
    QString formatDC() const;
    // Side letter of a balance: "D", "C" or "" for zero.
    QString side() const;
    // Plain text without thousands separators and with a decimal comma: 1234,56.
    QString plain() const;

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    Money& operator+=(Money o) { cents_ += o.cents_; return *this; }
    Money& operator-=(Money o) { cents_ -= o.cents_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
    std::int64_t cents_ = 0;
};


// Rounds a decimal text or double to a scale, halves to even.
std::int64_t roundHalfEvenScaled(double value, int decimals);

}  // namespace money

Q_DECLARE_METATYPE(money::Money)
