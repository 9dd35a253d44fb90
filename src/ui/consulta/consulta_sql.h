#pragma once

#include <QString>
#include <QVariantMap>

#include "ui/consulta/descritor_consulta.h"

namespace ui::consulta {

// The " Grupo de Contas" choice of the account searches.
enum class GrupoContas { Ativo, Passivo, Receita, Despesas, Tudo };

// What the user has asked of the list at one moment.
struct PedidoConsulta {
    QString texto;             // the search edit's text (right-trimmed here)
    bool parcial = false;      // "Busca Parcial"
    GrupoContas grupo = GrupoContas::Tudo;
    QString ordemCampo;        // a clicked column (must be one of the descriptor's); "" = the mode's order
    bool descendente = false;
};

struct ConsultaMontada {
    QString sql;
    QVariantMap parametros;
};

// The group's condition on CONTAS ("" for Tudo). Fixed text: no value reaches it.
QString condicaoDoGrupo(GrupoContas grupo);

// The statement of the list: the mode's columns, the condition the typed text makes (or the
// initial one when nothing is typed), the fixed condition, the group and the order. The text
// is always a bound parameter (:TEXTO); a clicked column that is not one of the list's is
// ignored.
ConsultaMontada montaConsulta(const DescritorConsulta& descritor, const PedidoConsulta& pedido);

}  // namespace ui::consulta
