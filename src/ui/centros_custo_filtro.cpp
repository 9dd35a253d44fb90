/*
 * Reads the cost centres in a read-only transaction, labels them, and turns the ticked numbers
 * into a selection.
 */
#include "ui/centros_custo_filtro.h"

#include "data/common/texto.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ui {

std::vector<CentroCusto> LeCentrosCusto(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CENTROCUSTO, NOME FROM CENTROCUSTO ORDER BY CENTROCUSTO"));
    auto rs = st.executeQuery();
    std::vector<CentroCusto> centros;
    while (rs.next()) centros.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed()});
    return centros;
}

QString RotuloCentroCusto(const CentroCusto& centro) {
    return data::ZerosFormato(centro.numero, 4) + QStringLiteral("-") + centro.nome;
}

costs::CostCentreSelection SelecaoDosCentros(const QList<int>& marcados, int totalDeCentros) {
    // With no centre registered there is nothing to tick: every line is taken.
    if (totalDeCentros == 0 || marcados.size() == totalDeCentros) return costs::CostCentreSelection::all();
    return costs::CostCentreSelection::list(marcados);
}

}  // namespace ui
