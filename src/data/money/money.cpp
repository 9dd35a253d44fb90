/*
 * Turns doubles and typed text into integer cents through one routine, roundDecimalText, which
 * rounds halves to even on decimal digits. roundDouble first prints a double with 15 significant
 * digits so binary representation error cannot decide a half; parse checks the Brazilian notation
 * and rebuilds an "int.frac" text for the same routine. The sum and difference helpers use
 * compiler overflow checks and also refuse the lowest int64, so their results can be negated; the
 * formatters print the absolute cents and add the sign afterwards.
 */
#include "data/money/money.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace money {

MoneyOutOfRange::MoneyOutOfRange()
    : std::range_error(QStringLiteral("Valor fora do limite: o sistema guarda valores até "
                                      "92.233.720.368.547.758,07 (em módulo)")
                           .toStdString()) {}

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Rounds the decimal digits "[-]int[.frac]" to `decimals` places, halves to even; nullopt
// when the result does not fit 64 bits.
std::optional<std::int64_t> roundDecimalText(const QString& text, int decimals) {
    const bool negative = text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    const qsizetype dot = digits.indexOf(u'.');
    QString intPart = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    // The padding guarantees the digit just past the cut exists. Example "2.675" with 2 places:
    // kept "267", next "5", nothing after it, 267 is odd, so 268.
    while (frac.size() < decimals + 1)
        frac.append(u'0');
    QString kept = intPart + frac.left(decimals);
    // Leading zeros are dropped so the 19-character test counts real digits; a 19-digit text can
    // still overflow, and toLongLong's ok then decides.
    while (kept.size() > 1 && kept.front() == u'0')
        kept.remove(0, 1);
    bool ok = kept.size() <= 19;
    std::int64_t value = ok ? kept.toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    const QChar next = frac.at(decimals);
    bool restNonZero = false;
    for (qsizetype i = decimals + 1; i < frac.size(); ++i)
        if (frac.at(i) != u'0') restNonZero = true;
    // A half with a later non-zero digit always rounds up ("2.6651" becomes 267), while an exact
    // half rounds up only from an odd value ("2.665" stays 266).
    if (next > u'5' || (next == u'5' && (restNonZero || (value % 2) != 0))) {
        if (value == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
        ++value;
    }
    // The sign is applied after rounding the magnitude, so "-2.675" becomes -268 and the result is
    // never the lowest int64.
    return negative ? -value : value;
}

std::optional<std::int64_t> roundDouble(double value, int decimals) {
    if (!std::isfinite(value)) return std::nullopt;
    // Anything this large has no digits left for the decimals and cannot fit anyway.
    if (std::fabs(value) >= 1e19) return std::nullopt;
    QString text = QString::number(value, 'f', 15);
    // Cut to 15 significant digits first so binary noise never decides a half.
    const QString sig = QString::number(value, 'g', 15);
    // For 2.675 the 'g' form reads "2.675"; very small or very large values print with an exponent
    // in 'g' form, and then the fixed 15-decimal text is used.
    if (!sig.contains(u'e'))
        text = sig;
    return roundDecimalText(text, decimals);
}

}  // namespace

std::int64_t roundHalfEvenScaled(double value, int decimals) {
    if (const auto r = roundDouble(value, decimals)) return *r;
    throw MoneyOutOfRange();
}

Money Money::fromDouble(double value) { return Money(roundHalfEvenScaled(value, 2)); }

std::optional<Money> Money::tryFromDouble(double value) {
    if (const auto r = roundDouble(value, 2)) return Money(*r);
    return std::nullopt;
}

std::optional<Money> Money::parse(const QString& input, ParseError* error) {
    const auto fail = [error](ParseError e) -> std::optional<Money> {
        if (error) *error = e;
        return std::nullopt;
    };
    // Spaces anywhere are removed, so "1 500,00" reads as "1500,00".
    QString text = input.trimmed();
    text.remove(u' ');
    const bool negative = text.startsWith(u'-');
    const QString body = negative ? text.mid(1) : text;
    // Only one leading minus is accepted; "+", a second "-" or letters give NotANumber.
    for (QChar c : body)
        if (!isAsciiDigit(c) && c != u'.' && c != u',') return fail(ParseError::NotANumber);
    if (body.count(u',') > 1) return fail(ParseError::NotANumber);
    const qsizetype comma = body.indexOf(u',');
    QString intPart = comma < 0 ? body : body.left(comma);
    const QString frac = comma < 0 ? QString() : body.mid(comma + 1);
    // "-" or "," alone are refused, while ",5" is accepted and its empty integer part becomes "0".
    if (intPart.isEmpty() && frac.isEmpty()) return fail(ParseError::NotANumber);
    if (frac.contains(u'.')) return fail(ParseError::Ambiguous);  // "1,234.56"
    if (intPart.contains(u'.')) {
        // Thousands separators only: 1 to 3 digits, then groups of exactly three.
        const QStringList groups = intPart.split(u'.');
        // Example: "1.500" splits into "1" and "500" and becomes 1500; "1.5" (group of one) and
        // "1234.56" (first group of four) are Ambiguous, and so is an empty group as in "1..500".
        bool grouped = !groups.front().isEmpty() && groups.front().size() <= 3;
        for (qsizetype i = 1; i < groups.size(); ++i)
            grouped = grouped && groups.at(i).size() == 3;
        if (!grouped) return fail(ParseError::Ambiguous);
        intPart.remove(u'.');
    }
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    // More than two decimals round half to even: "0,125" gives 12 cents and "0,135" gives 14.
    const auto cents =
        roundDecimalText((negative ? QStringLiteral("-") : QString()) + intPart + u'.' + frac, 2);
    if (!cents) return fail(ParseError::OutOfRange);
    return Money(*cents);
}

QString Money::describe(ParseError error) {
    switch (error) {
    case ParseError::NotANumber:
        return QStringLiteral("não é um valor");
    case ParseError::Ambiguous:
        return QStringLiteral("o ponto só separa os milhares e a vírgula, os centavos: escreva 1.500,00 "
                              "para mil e quinhentos ou 1,50 para um e meio");
    case ParseError::OutOfRange:
        return QStringLiteral("o valor passa do limite que o sistema guarda");
    }
    return {};
}

std::int64_t Money::checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // The lowest value is refused as well, so abs() and unary minus of any checked result stay in
    // range.
    if (__builtin_add_overflow(a, b, &r) || r == std::numeric_limits<std::int64_t>::min()) throw MoneyOutOfRange();
    return r;
}

std::int64_t Money::checkedSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r) || r == std::numeric_limits<std::int64_t>::min()) throw MoneyOutOfRange();
    return r;
}

QString Money::format() const {
    const Money a = abs();
    QString units = QString::number(a.cents_ / 100);
    // Points are inserted from the right every three digits: 1234567 becomes "1.234.567".
    for (qsizetype i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, u'.');
    // Working on the absolute value keeps cents_ % 100 non-negative; -123456 cents prints
    // "-1.234,56".
    QString out = units + u',' + QStringLiteral("%1").arg(a.cents_ % 100, 2, 10, QChar(u'0'));
    return cents_ < 0 ? u'-' + out : out;
}

// Zero prints "0,00" with no letter, because side() is empty.
QString Money::formatDC() const { return abs().format() + side(); }

QString Money::side() const {
    if (cents_ > 0) return QStringLiteral("D");
    if (cents_ < 0) return QStringLiteral("C");
    return {};
}

QString Money::plain() const {
    const Money a = abs();
    QString out = QString::number(a.cents_ / 100) + u',' + QStringLiteral("%1").arg(a.cents_ % 100, 2, 10, QChar(u'0'));
    return cents_ < 0 ? u'-' + out : out;
}

}  // namespace money
