#pragma once

#include <QString>
#include <QVariant>

#include "ui/consulta/descritor_consulta.h"

class QWidget;

namespace fb { class Attachment; }
namespace ui { struct ContextoJanela; }

namespace ui::consulta {

// The general search window ("Consulta") of the registration windows: users, business
// units, municipalities, cost centres and assets. Each Show… answers the modal result
// (1 = "&Ok"); the chosen row's key is then in Resultado().
class TConsulta {
public:
    TConsulta(const ContextoJanela& contexto, QWidget* pai);

    int ShowModalParts();                       // "Usuário" → CODIGO
    int ShowUnidadeNegocio();                   // "UnidadeNegocio" → CODIGO
    int ShowLocalizarIBGEMun(const QString& uf);  // "LocalizarIBGEMun" → MUNCOD
    int ShowCentroCusto();                      // "CENTROCUSTO" → CENTROCUSTO
    int ShowPatrim(fb::Attachment& patrim);     // "Patrim" → PRODUTO
    int ShowConvenio();                         // "Convenio" → CONVENIO

    const QString& Modo() const { return modo_; }
    const QVariant& Resultado() const { return resultado_; }

private:
    int mostra(const DescritorConsulta& descritor, fb::Attachment& banco);

    const ContextoJanela& contexto_;
    QWidget* pai_;
    QString modo_;
    QVariant resultado_;
};

}  // namespace ui::consulta
