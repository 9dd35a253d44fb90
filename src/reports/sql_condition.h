#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "costs/cost_centre_selection.h"

namespace reports {

// A condition over posting lines, for the server procedures that take one as SQL text
// (BALANCETEGERAL's period and opening conditions, BALANCETE1's cost centres). The text is
// made here and only here, from QDate values, integers and fixed words: no typed or read text
// can ever reach it. Columns are qualified by table (LANCACONTABIL1 / LANCACONTABIL2), as the
// procedures read the two tables under their own names; dates are ISO literals, which the
// server reads the same way whatever its date style.
class SqlCondition {
public:
    // "(1=1)": every line.
    static SqlCondition always();
    // Postings dated from..to, both days included. Throws std::invalid_argument on an invalid
    // date or from > to (the caller validates what the user typed before asking).
    static SqlCondition period(const QDate& from, const QDate& to);
    // Postings dated on or before the day.
    static SqlCondition until(const QDate& day);
    // Leaves out year-end closing postings (ENCERRAMENTO = 'S').
    static SqlCondition withoutClosing();
    // Lines of the selected cost centres (a line without a centre counts as 0); nullopt when
    // nothing is selected, which the caller turns into CostCentreSelection's message.
    static std::optional<SqlCondition> costCentres(const costs::CostCentreSelection& selection);

    // Both conditions.
    SqlCondition operator&&(const SqlCondition& other) const;

    const QString& text() const { return text_; }

private:
    explicit SqlCondition(QString text) : text_(std::move(text)) {}
    static QString dateLiteral(const QDate& day);
    QString text_;
};

}  // namespace reports
