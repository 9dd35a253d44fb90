#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace costs {

// Which cost centres a balance or a listing takes. Three shapes reach the database:
// every line, a ticked list of centres, or a range of centre numbers. A line without a cost
// centre (NULL or 0) belongs to "all" and to every list (lists always carry 0) and to a range
// only when the range includes 0.
class CostCentreSelection {
public:
    enum class Kind { All, List, Range };

    static CostCentreSelection all();
    // The ticked centres; an empty list means nothing was ticked (see isNothing()).
    static CostCentreSelection list(const QList<int>& centres);
    static CostCentreSelection range(int first, int last);

    Kind kind() const { return kind_; }
    // Nothing ticked (or an empty range): no balance can be asked for.
    bool isNothing() const;
    // The text callers show when isNothing().
    static QString nothingSelectedMessage();

    // The list text of the procedures that take one ("0,1,7"; "0" = every line); nullopt
    // when nothing is selected or the selection is a range.
    std::optional<QString> listText() const;
    // The bounds of the procedures that take a range: two null values for all; nullopt when
    // nothing is selected or the selection is a list.
    std::optional<std::pair<QVariant, QVariant>> bounds() const;

    const QList<int>& centres() const { return centres_; }
    int first() const { return first_; }
    int last() const { return last_; }

private:
    CostCentreSelection(Kind kind, QList<int> centres, int first, int last);
    Kind kind_;
    QList<int> centres_;  // sorted, unique, without 0
    int first_ = 0;
    int last_ = 0;
};

}  // namespace costs
