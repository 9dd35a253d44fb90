/*
 * Builds the three kinds of selection through static factories and turns them into what the
 * database procedures take: list text for All or List, and null or numeric bounds for All or
 * Range. A List keeps only positive centres, sorted and unique, and records in first_ whether 0
 * was ticked (0) or not (-1), which isNothing() reads.
 */
#include "costs/cost_centre_selection.h"

#include <algorithm>

namespace costs {

CostCentreSelection::CostCentreSelection(Kind kind, QList<int> centres, int first, int last)
    : kind_(kind), centres_(std::move(centres)), first_(first), last_(last) {}

CostCentreSelection CostCentreSelection::all() { return {Kind::All, {}, 0, 0}; }

CostCentreSelection CostCentreSelection::list(const QList<int>& centres) {
    QList<int> sorted;
    for (int c : centres)
        if (c > 0) sorted << c;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Ticking only "0" (lines without a centre) is a real choice: keep it apart from nothing.
    const bool zeroTicked = centres.contains(0);
    // Example: list({7,0,7,-2}) keeps {7} with first_ 0; list({}) keeps nothing with first_ -1, so
    // isNothing() is true.
    CostCentreSelection s(Kind::List, sorted, zeroTicked ? 0 : -1, 0);
    return s;
}

CostCentreSelection CostCentreSelection::range(int first, int last) { return {Kind::Range, {}, first, last}; }

bool CostCentreSelection::isNothing() const {
    switch (kind_) {
    case Kind::All: return false;
    case Kind::List: return centres_.isEmpty() && first_ != 0;
    // range(5,2) and range(-3,-1) are nothing; range(-1,0) is not, and it takes 0.
    case Kind::Range: return first_ > last_ || last_ < 0;
    }
    return true;
}

QString CostCentreSelection::nothingSelectedMessage() {
    return QStringLiteral("Nenhum centro de custo selecionado.\rMarque ao menos um centro de custo.");
}

std::optional<QString> CostCentreSelection::listText() const {
    if (isNothing() || kind_ == Kind::Range) return std::nullopt;
    // For All the loop below adds nothing, so the text stays "0".
    QString text = QStringLiteral("0");
    if (kind_ == Kind::List && centres_.isEmpty()) return QStringLiteral("0,0");  // only lines without a centre
    for (int c : centres_) text += u',' + QString::number(c);
    return text;
}

std::optional<std::pair<QVariant, QVariant>> CostCentreSelection::bounds() const {
    if (isNothing() || kind_ == Kind::List) return std::nullopt;
    if (kind_ == Kind::All) return std::make_pair(QVariant(), QVariant());
    return std::make_pair(QVariant(first_), QVariant(last_));
}

}  // namespace costs
