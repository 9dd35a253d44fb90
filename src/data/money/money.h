#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace money {

// An amount that cannot be held in cents: too large, infinite or not a number, or a sum or
// difference past the limit. what() is the Portuguese text shown to the user.
class MoneyOutOfRange : public std::range_error {
public:
    MoneyOutOfRange();
};

// An amount of money in integer cents. Every amount the program stores or totals goes
// through here, so rounding happens in one place: halves to even, decided on the decimal
// value the user typed (2,675 is a half even though the double 2.675 is slightly below it).
// The range is that of a signed 64-bit count of cents (what NUMERIC(18,2) holds); nothing
// wraps around: what does not fit throws MoneyOutOfRange or is refused by the parser.
class Money {
public:
    // Why a text is not an amount.
    enum class ParseError {
        NotANumber,  // "12a", ""
        Ambiguous,   // "1.5", "1234.56": a point that is not a thousands separator
        OutOfRange,  // "99999999999999999999"
    };

    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    // Rounds to cents; throws MoneyOutOfRange for inf, nan or a value past the range.
    static Money fromDouble(double value);
    // Likewise, nullopt instead of the exception.
    static std::optional<Money> tryFromDouble(double value);
    // Parses the Brazilian form: "1.500" (one thousand five hundred), "1,5", "1.234,56",
    // "-0,5", "1234,56". The point only separates thousands, in groups of three; a text where
    // it could be a decimal point ("1.5", "1234.56") is refused, not guessed. nullopt when the
    // text is not an amount, with the reason in `error` when given.
    static std::optional<Money> parse(const QString& text, ParseError* error = nullptr);
    // The reason, in Portuguese, to follow a message naming the field and the text.
    static QString describe(ParseError error);

    constexpr std::int64_t cents() const { return cents_; }
    double toDouble() const { return static_cast<double>(cents_) / 100.0; }
    bool isZero() const { return cents_ == 0; }
    Money abs() const { return cents_ < 0 ? -*this : *this; }

    // "#,##0.00" in the Brazilian form: 1.234,56 (negative with a leading minus).
    QString format() const;
    // Unsigned amount followed by "D" (positive) or "C" (negative); zero without a letter.
    QString formatDC() const;
    // Side letter of a balance: "D", "C" or "" for zero.
    QString side() const;
    // Plain text without thousands separators and with a decimal comma: 1234,56.
    QString plain() const;

    // Sums and differences throw MoneyOutOfRange instead of wrapping around.
    Money operator+(Money o) const { return Money(checkedAdd(cents_, o.cents_)); }
    Money operator-(Money o) const { return Money(checkedSub(cents_, o.cents_)); }
    Money operator-() const { return Money(checkedSub(0, cents_)); }
    Money& operator+=(Money o) { cents_ = checkedAdd(cents_, o.cents_); return *this; }
    Money& operator-=(Money o) { cents_ = checkedSub(cents_, o.cents_); return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) {}
    static std::int64_t checkedAdd(std::int64_t a, std::int64_t b);
    static std::int64_t checkedSub(std::int64_t a, std::int64_t b);
    std::int64_t cents_ = 0;
};


// Rounds a double to a scale, halves to even on its decimal value as printed with 15
// significant digits. Throws MoneyOutOfRange when it is not finite or the result does not fit.
std::int64_t roundHalfEvenScaled(double value, int decimals);

}  // namespace money

Q_DECLARE_METATYPE(money::Money)
