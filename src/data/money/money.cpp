#include "data/money/money.h"

#include <QLocale>
#include <cmath>

namespace money {

namespace {

// Rounds the decimal digits of `text` (as printed with 15 significant digits, which is
// what the user typed) to `decimals` places, halves to even.
std::int64_t roundDecimalText(const QString& text, int decimals) {
    bool negative = text.startsWith(u'-');
    QString digits = negative ? text.mid(1) : text;
    int dot = digits.indexOf(u'.');
    QString intPart = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    while (frac.size() < decimals + 1)
        frac.append(u'0');
    std::int64_t kept = (intPart + frac.left(decimals)).toLongLong();
    QChar next = frac.at(decimals);
    bool restNonZero = false;
    for (int i = decimals + 1; i < frac.size(); ++i)
        if (frac.at(i) != u'0') restNonZero = true;
    if (next > u'5' || (next == u'5' && (restNonZero || (kept % 2) != 0)))
        ++kept;
    return negative ? -kept : kept;
}

}  // namespace

std::int64_t roundHalfEvenScaled(double value, int decimals) {
    if (!std::isfinite(value))
        return 0;
    QString text = QString::number(value, 'f', 15);
    // Cut to 15 significant digits first so binary noise never decides a half.
    QString sig = QString::number(value, 'g', 15);
    if (!sig.contains(u'e'))
        text = sig;
    return roundDecimalText(text, decimals);
}

Money Money::fromDouble(double value) { return Money(roundHalfEvenScaled(value, 2)); }

std::optional<Money> Money::parse(const QString& input) {
    QString text = input.trimmed();
    text.remove(u' ');
    if (text.isEmpty())
        return std::nullopt;
    int lastComma = text.lastIndexOf(u',');
    if (lastComma >= 0) {
        text.remove(u'.');
        text.replace(u',', u'.');
    } else if (text.count(u'.') > 1) {
        text.remove(u'.');
    }
    bool negative = text.startsWith(u'-');
    QString body = negative ? text.mid(1) : text;
    if (body.isEmpty())
        return std::nullopt;
    for (QChar c : body)
        if (!c.isDigit() && c != u'.') return std::nullopt;
    if (body.count(u'.') > 1)
        return std::nullopt;
    if (body.startsWith(u'.'))
        body.prepend(u'0');
    return Money(roundDecimalText((negative ? QStringLiteral("-") : QString()) + body, 2));
}

QString Money::format() const {
    std::int64_t a = cents_ < 0 ? -cents_ : cents_;
    QString units = QString::number(a / 100);
    for (int i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, u'.');
    QString out = units + u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
    return cents_ < 0 ? u'-' + out : out;
}

QString Money::formatDC() const { return abs().format() + side(); }

QString Money::side() const {
    if (cents_ > 0) return QStringLiteral("D");
    if (cents_ < 0) return QStringLiteral("C");
    return {};
}

QString Money::plain() const {
    std::int64_t a = cents_ < 0 ? -cents_ : cents_;
    QString out = QString::number(a / 100) + u',' + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
    return cents_ < 0 ? u'-' + out : out;
}

}  // namespace money
