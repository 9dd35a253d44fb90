#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; }

// The payroll system's cost-centre codes mapped onto a cost centre (CENTROCUSTOS_EXT);
// several external codes may map to one centre.
namespace costs {

struct CodigoExterno {
    int id = 0;        // CENTROCUSTOS_EXT_ID, assigned by the server
    int centro = 0;    // CENTROCUSTO
    QString externo;   // EXTERNO, up to 20 characters
};

inline const QString kSemExterno = QStringLiteral("Informe o Centro de Custos da folha de pagamento");
inline const QString kExternoLongo = QStringLiteral("O Centro de Custos da folha tem no máximo 20 caracteres");

std::vector<CodigoExterno> codigosExternos(fb::Attachment& contabil, int centro);  // in EXTERNO order
// Adds a code to the centre (the centre's stored number, never a provisional one) and
// commits; returns the row's id. Throws RegraViolada for a blank or too long code.
int incluiCodigoExterno(fb::Attachment& contabil, int centro, const QString& externo);
bool excluiCodigoExterno(fb::Attachment& contabil, int id);

}  // namespace costs
