#pragma once

#include <QString>
#include <optional>

#include "data/common/navegar.h"

namespace fb { class Attachment; }

// Moving the chart window from account to account by reduced code, with its own words.
namespace ledger {

inline const QString kJaNoInicio = QStringLiteral("Atenção vc Já esta no Inicio do Arquivo");
inline const QString kJaNoFinal = QStringLiteral("Atenção vc Já esta no Final do Arquivo");

struct Navegacao {
    std::optional<int> codigo;  // the account to show; nullopt: the chart is empty
    QString aviso;              // warning to show ("" when none)
};

// First / previous / next / last from `atual` (nullopt when nothing is shown). Previous and
// next reach the nearest account however far it is; with nowhere to go the window stays on
// `atual` and warns. Last is the account of the generator's value or, when it was deleted,
// the highest reduced code below it.
Navegacao navegaPlano(fb::Attachment& contabil, std::optional<int> atual, data::Direcao direcao);

}  // namespace ledger
