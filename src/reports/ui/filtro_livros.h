#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QWidget;

namespace ui { class EditMascarado; }

namespace reports {

class FaixaContas;

// What the books' filter windows share: the "Sim"/"Não" choices and the account range
// ("Todos" + first and last structured code). Their report frame is admin::quadroDaSessao.
QComboBox* escolhaSimNao(QWidget* pai, const QString& nome, bool sim);

// The account range of a filter: the shared widget (lists of the chart, short codes, F1
// search) and its inputs.
struct FaixaContasJanela {
    FaixaContas* faixa = nullptr;
    QCheckBox* todos = nullptr;
    ui::EditMascarado* de = nullptr;
    ui::EditMascarado* ate = nullptr;
};
FaixaContasJanela criaFaixaContas(const ui::ContextoJanela& contexto, QWidget* pai, QFormLayout* area,
                                  const QString& rotuloTodos, const QString& mascara);

}  // namespace reports
