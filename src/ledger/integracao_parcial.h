#pragma once

#include <QString>
#include <optional>

#include "ledger/marca_origem.h"

namespace fb { class Attachment; }

namespace ledger {

// A line of a generated posting whose account or cost centre the user changed.
struct LinhaAlterada {
    MarcaOrigem marca;
    int contaAntiga = 0;
    std::optional<int> centroAntigo;
    int contaNova = 0;
    std::optional<int> centroNova;
};

// Who and where, for the audit columns of the finance rows.
struct CarimboFinanceiro {
    int usuario = 0;
    QString ip;
    QString versao;
};

// The partial write-back (module parameter integraparcial = "S"): a change of account or cost
// centre on a line of a posting generated from a bank movement ("F" mark) or a title ("CPR"
// mark) is carried to that record's cost distribution (MOVCUSTOS or CPR3) on the finance
// database. Only the distribution rows of the line's old department or nature change, so a
// record split over several departments keeps its other shares; departments are written in
// the finance numbering (the cost centre's CCUSTOFIN, the number itself when it has none).
void integraParcial(fb::Attachment& contabil, fb::Attachment& financeiro, const LinhaAlterada& linha,
                    const CarimboFinanceiro& carimbo);

}  // namespace ledger
