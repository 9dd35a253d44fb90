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

// What the books' filter windows share: the report frame of the session's company and user,
// the "Sim"/"Não" choices and the account range ("Todos" + first and last structured code).
report_engine::PageFrameInfo quadroDaSessao(const ui::ContextoJanela& contexto);
QComboBox* escolhaSimNao(QWidget* pai, const QString& nome, bool sim);

struct FaixaContasJanela {
    QCheckBox* todos = nullptr;
    ui::EditMascarado* de = nullptr;
    ui::EditMascarado* ate = nullptr;
};
FaixaContasJanela criaFaixaContas(QWidget* pai, QFormLayout* area, const QString& rotuloTodos, const QString& mascara);

}  // namespace reports
