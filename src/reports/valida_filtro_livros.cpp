/*
 * Holds the date, cost-centre and account-range checks the book filters share; each function
 * returns the message for its first failing condition, or an empty string.
 */
#include "reports/valida_filtro_livros.h"

#include "data/common/texto.h"

namespace reports {

QString validaPeriodoECentros(const QDate& de, const QDate& ate, const costs::CostCentreSelection& centros) {
    if (!de.isValid() || !ate.isValid()) return QStringLiteral("Informe as datas inicial e final.");
    if (de > ate) return QStringLiteral("A data inicial é posterior à data final.");
    if (centros.isNothing()) return costs::CostCentreSelection::nothingSelectedMessage();
    return {};
}

QString validaFaixaDeContas(const std::optional<QString>& de, const std::optional<QString>& ate) {
    // A range end that is not given is not checked; only the ends that are present must be digits
    // alone.
    if (de && !data::SoTemDigitos(*de)) return QStringLiteral("Conta inicial inválida: %1").arg(*de);
    if (ate && !data::SoTemDigitos(*ate)) return QStringLiteral("Conta final inválida: %1").arg(*ate);
    // The codes are compared as text, character by character. For example, "112" sorts after
    // "11201" and before "12".
    if (de && ate && *de > *ate) return QStringLiteral("A conta inicial é posterior à conta final.");
    return {};
}

}  // namespace reports
