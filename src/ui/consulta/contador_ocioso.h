#pragma once

#include <QString>

namespace ui::consulta {

// The idle counter behind the incremental search: every tick of the window's timer adds one;
// typing resets it and marks a search pending; Enter makes the next tick search. A search
// runs when the counter passes 10 with a search pending and some text typed, so about eleven
// ticks after the last key.
class ContadorOcioso {
public:
    static constexpr int kLimite = 10;

    void reinicia() { contador_ = 0; pendente_ = false; }
    void digitou() { contador_ = 0; pendente_ = true; }
    void confirmou() { contador_ = kLimite; pendente_ = true; }
    // One tick; true when the search must run now (the counter and the flag are then cleared).
    bool tique(const QString& texto);
    bool pendente() const { return pendente_; }

private:
    int contador_ = 0;
    bool pendente_ = false;
};

}  // namespace ui::consulta
