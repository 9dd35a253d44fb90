#pragma once

// Balances computed the plain way, by looping over the fixture's rows, for comparison with
// the server procedures. Nothing here shares code with the procedures.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>

#include "data/money/money.h"
#include "ledger_fixture.h"

#include <ostream>

// Readable amounts in test failures.
inline void PrintTo(const money::Money& m, std::ostream* os) { *os << m.format().toStdString(); }

namespace balance_reference {

// A posting line together with its header's fields.
struct LineView {
    const ledger_fixture::Posting& posting;
    const ledger_fixture::Line& line;
    int centre() const { return line.ccusto.value_or(0); }
    money::Money amount() const { return money::Money::fromDouble(line.valor); }
    money::Money signedAmount() const { return line.tipo == 'D' ? amount() : -amount(); }
};

using LineFilter = std::function<bool(const LineView&)>;

LineFilter everyLine();
LineFilter between(QDate from, QDate to);
LineFilter centresIn(std::vector<int> centres);  // 0 stands for "no cost centre"
LineFilter withoutClosing();
LineFilter both(LineFilter a, LineFilter b);

struct Totals {
    money::Money anterior, debito, credito;
    money::Money saldo() const { return anterior + debito - credito; }
};

// Per account code (CONTAS): subtree sums. Opening = lines before `start` accepted by
// `opening`; movement = lines accepted by `period`.
std::map<QString, Totals> trialBalance(const LineFilter& period, QDate start, const LineFilter& opening);

// One account's own lines: opening before d1, movement d1..d2, lines accepted by `filter`.
Totals accountBalance(int conta, QDate d1, QDate d2, const LineFilter& filter);

struct DebitCredit {
    money::Money debito, credito;
    money::Money diferenca() const { return debito - credito; }
};
DebitCredit posting(int numero);
DebitCredit days(QDate from, QDate to, const LineFilter& filter);
std::map<QDate, DebitCredit> perDay(QDate from, QDate to, const LineFilter& filter);

struct Monthly {
    std::array<money::Money, 12> debito{}, credito{};
};
std::map<int, Monthly> monthly(QDate from, QDate to);

// Per account code with own lines up to d2.
std::map<QString, Totals> spedBalances(QDate d1, QDate d2, bool withClosing);

}  // namespace balance_reference
