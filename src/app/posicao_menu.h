#pragma once

#include <QHash>
#include <QString>
#include <compare>

namespace app {

// Where an item sits in the main menu: the top-level index, the index inside it and, for an
// item of a submenu, its index there (-1 otherwise). Stored rights and catalogue rows find
// their item by this position, so it must never drift.
struct PosicaoMenu {
    int horizontal = 0;
    int vertical = -1;  // -1: the top-level item itself
    int sub = -1;

    auto operator<=>(const PosicaoMenu&) const = default;
    int nivel() const { return vertical < 0 ? 1 : (sub < 0 ? 2 : 3); }
    // "2/4/0" — for messages and test names.
    QString texto() const;
};

inline size_t qHash(const PosicaoMenu& p, size_t seed = 0) {
    return qHashMulti(seed, p.horizontal, p.vertical, p.sub);
}

}  // namespace app
