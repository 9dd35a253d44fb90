#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "costs/cost_centre_selection.h"

namespace fb { class Attachment; }

// The cost centres a report filter offers, apart from the check list that shows them.
namespace ui {

struct CentroCusto {
    int numero = 0;
    QString nome;
};

// Every cost centre of the accounting database, by number.
std::vector<CentroCusto> LeCentrosCusto(fb::Attachment& contabil);

// How the check list shows a centre: the number zero-padded to four digits, "-" and the name.
QString RotuloCentroCusto(const CentroCusto& centro);

// The selection of the ticked centres: every centre ticked is "all" (lines of any centre,
// and those without one), as is a database without centres; none ticked is the empty selection whose message callers show.
costs::CostCentreSelection SelecaoDosCentros(const QList<int>& marcados, int totalDeCentros);

}  // namespace ui
