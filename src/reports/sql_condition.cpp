/*
 * Builds the text of the SQL conditions. Every factory wraps its text in parentheses, so
 * operator&& can nest conditions without any question of precedence.
 */
#include "reports/sql_condition.h"

#include <QStringList>

#include <stdexcept>

namespace reports {

SqlCondition SqlCondition::always() { return SqlCondition(QStringLiteral("(1=1)")); }

QString SqlCondition::dateLiteral(const QDate& day) {
    // An invalid date throws before any text is made.
    if (!day.isValid()) throw std::invalid_argument("SqlCondition: data inválida");
    return QStringLiteral("DATE '%1'").arg(day.toString(Qt::ISODate));
}

SqlCondition SqlCondition::period(const QDate& from, const QDate& to) {
    // Both literals are built before the order check, so an invalid date reports "data inválida"
    // even when the period is also inverted.
    const QString a = dateLiteral(from);
    const QString b = dateLiteral(to);
    if (from > to) throw std::invalid_argument("SqlCondition: período invertido");
    return SqlCondition(QStringLiteral("(LANCACONTABIL1.DATA BETWEEN %1 AND %2)").arg(a, b));
}

SqlCondition SqlCondition::until(const QDate& day) {
    return SqlCondition(QStringLiteral("(LANCACONTABIL1.DATA <= %1)").arg(dateLiteral(day)));
}

// IS DISTINCT FROM keeps rows whose ENCERRAMENTO is null, which a plain <> 'S' would drop.
SqlCondition SqlCondition::withoutClosing() {
    return SqlCondition(QStringLiteral("(LANCACONTABIL1.ENCERRAMENTO IS DISTINCT FROM 'S')"));
}

std::optional<SqlCondition> SqlCondition::costCentres(const costs::CostCentreSelection& selection) {
    // An empty selection returns nullopt before the kind is examined.
    if (selection.isNothing()) return std::nullopt;
    switch (selection.kind()) {
    case costs::CostCentreSelection::Kind::All:
        return always();
    case costs::CostCentreSelection::Kind::Range:
        // For example, first 3 and last 9 give "(COALESCE(LANCACONTABIL2.CCUSTO, 0) BETWEEN 3 AND
        // 9)".
        return SqlCondition(QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) BETWEEN %1 AND %2)")
                                .arg(selection.first())
                                .arg(selection.last()));
    case costs::CostCentreSelection::Kind::List: {
        // The server takes at most 1500 values in one IN list: long selections are split.
        constexpr int kPerList = 1000;
        // Centre 0 is always put first, so lines without a centre are included in list mode. A 0
        // repeated from centres() does no harm inside IN.
        QList<int> values{0};
        values += selection.centres();
        QStringList lists;
        // For example, 2500 values give three IN lists of 1000, 1000 and 500, joined by OR.
        for (qsizetype i = 0; i < values.size(); i += kPerList) {
            QStringList numbers;
            for (int c : values.mid(i, kPerList)) numbers << QString::number(c);
            lists << QStringLiteral("COALESCE(LANCACONTABIL2.CCUSTO, 0) IN (%1)").arg(numbers.join(u','));
        }
        return SqlCondition(u'(' + lists.join(QStringLiteral(" OR ")) + u')');
    }
    }
    // Reached only for a kind outside the three cases above.
    return std::nullopt;
}

SqlCondition SqlCondition::operator&&(const SqlCondition& other) const {
    // a && b && c gives "((a AND b) AND c)".
    return SqlCondition(QStringLiteral("(%1 AND %2)").arg(text_, other.text_));
}

}  // namespace reports
