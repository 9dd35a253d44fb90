/*
 * Expected balances are computed by walking every line of every fixture posting in plain loops, so
 * server procedures can be checked against a separate result. Filters are predicates on a
 * LineView, combined with both(). Each aggregate makes one forEachLine pass and buckets amounts by
 * account code, date, month or posting. Debits and credits accumulate unsigned, while openings add
 * the signed amount, debit positive and credit negative, which Totals::saldo then combines.
 */
#include "balance_reference.h"

#include <algorithm>

namespace balance_reference {

using ledger_fixture::Account;
using ledger_fixture::Posting;

namespace {

// Lines are visited in fixture order. Each LineView holds references to its posting and line,
// valid only during the call.
template <typename F>
void forEachLine(F&& f) {
    for (const Posting& p : ledger_fixture::postings())
        for (const auto& l : p.lines) f(LineView{p, l});
}

// A linear search of the chart that throws if a line names an account code outside it.
const Account& accountOf(int codigo) {
    for (const Account& a : ledger_fixture::accounts())
        if (a.codigo == codigo) return a;
    throw std::runtime_error("conta fora do plano de teste");
}

}  // namespace

LineFilter everyLine() {
    return [](const LineView&) { return true; };
}
LineFilter between(QDate from, QDate to) {
    return [=](const LineView& v) { return v.posting.data >= from && v.posting.data <= to; };
}
LineFilter centresIn(std::vector<int> centres) {
    return [=](const LineView& v) { return std::find(centres.begin(), centres.end(), v.centre()) != centres.end(); };
}
LineFilter withoutClosing() {
    return [](const LineView& v) { return !v.posting.encerramento; };
}
LineFilter both(LineFilter a, LineFilter b) {
    return [=](const LineView& v) { return a(v) && b(v); };
}

// An account's totals take every line whose account's CONTAS starts with that account's code, so
// "1" gathers "11101" and "11102". The opening and period tests are independent, so one line can
// count in both.
std::map<QString, Totals> trialBalance(const LineFilter& period, QDate start, const LineFilter& opening) {
    std::map<QString, Totals> out;
    for (const Account& acc : ledger_fixture::accounts()) {
        const QString prefix = QString::fromLatin1(acc.contas);
        Totals t;
        forEachLine([&](const LineView& v) {
            if (!QString::fromLatin1(accountOf(v.line.conta).contas).startsWith(prefix)) return;
            if (v.posting.data < start && opening(v)) t.anterior += v.signedAmount();
            if (period(v)) (v.line.tipo == 'D' ? t.debito : t.credito) += v.amount();
        });
        out[prefix] = t;
    }
    return out;
}

Totals accountBalance(int conta, QDate d1, QDate d2, const LineFilter& filter) {
    Totals t;
    forEachLine([&](const LineView& v) {
        // Lines after d2, of another account, or rejected by the filter are skipped. The rest go
        // to the opening if dated before d1, else to debit or credit.
        if (v.line.conta != conta || v.posting.data > d2 || !filter(v)) return;
        if (v.posting.data < d1)
            t.anterior += v.signedAmount();
        else
            (v.line.tipo == 'D' ? t.debito : t.credito) += v.amount();
    });
    return t;
}

DebitCredit posting(int numero) {
    DebitCredit dc;
    forEachLine([&](const LineView& v) {
        if (v.posting.numero == numero) (v.line.tipo == 'D' ? dc.debito : dc.credito) += v.amount();
    });
    return dc;
}

DebitCredit days(QDate from, QDate to, const LineFilter& filter) {
    DebitCredit dc;
    forEachLine([&](const LineView& v) {
        if (v.posting.data >= from && v.posting.data <= to && filter(v))
            (v.line.tipo == 'D' ? dc.debito : dc.credito) += v.amount();
    });
    return dc;
}

std::map<QDate, DebitCredit> perDay(QDate from, QDate to, const LineFilter& filter) {
    std::map<QDate, DebitCredit> out;
    forEachLine([&](const LineView& v) {
        if (v.posting.data >= from && v.posting.data <= to && filter(v)) {
            DebitCredit& dc = out[v.posting.data];
            (v.line.tipo == 'D' ? dc.debito : dc.credito) += v.amount();
        }
    });
    return out;
}

// Lines are bucketed by the line's own account and month, index 0 for January. No closing or
// centre filter applies.
std::map<int, Monthly> monthly(QDate from, QDate to) {
    std::map<int, Monthly> out;
    forEachLine([&](const LineView& v) {
        if (v.posting.data < from || v.posting.data > to) return;
        Monthly& m = out[v.line.conta];
        const int i = v.posting.data.month() - 1;
        (v.line.tipo == 'D' ? m.debito[i] : m.credito[i]) += v.amount();
    });
    return out;
}

// Only lines of the account itself are counted, with no subtree sums, so only accounts that have
// lines up to d2 appear.
std::map<QString, Totals> spedBalances(QDate d1, QDate d2, bool withClosing) {
    std::map<QString, Totals> out;
    forEachLine([&](const LineView& v) {
        if (v.posting.data > d2 || (!withClosing && v.posting.encerramento)) return;
        Totals& t = out[QString::fromLatin1(accountOf(v.line.conta).contas)];
        if (v.posting.data < d1)
            t.anterior += v.signedAmount();
        else
            (v.line.tipo == 'D' ? t.debito : t.credito) += v.amount();
    });
    return out;
}

}  // namespace balance_reference
