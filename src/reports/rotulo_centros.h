#pragma once

#include <QString>

#include "costs/cost_centre_selection.h"

namespace fb { class Attachment; }

namespace reports {

// The "Centro de Custo:" text of the books' headers: "Todos", or the chosen centres as
// "0001-ADM, 0007-OBRA" (number zero-padded to four digits, "-", name from CENTROCUSTO).
QString rotuloCentros(fb::Attachment& contabil, const costs::CostCentreSelection& selecao);

// The item text of one centre in the lists and labels.
QString itemCentro(int numero, const QString& nome);

}  // namespace reports
