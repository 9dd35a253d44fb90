#pragma once

#include <QGroupBox>

#include "ui/contexto_janela.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace fb { class Attachment; }
namespace ui { class EditMascarado; }

namespace admin {

// "Atividade Econômica (Principal /Secundárias)": the company's activities on the finance
// database, added and removed with the company window's edit right.
class GradeAtividades : public QGroupBox {
    Q_OBJECT
public:
    GradeAtividades(ui::ContextoJanela contexto, fb::Attachment* financeiro, bool podeEditar, QWidget* parent = nullptr);

    QTableWidget* grade() const { return grade_; }
    ui::EditMascarado* codigo() const { return codigo_; }
    QLineEdit* descricao() const { return descricao_; }
    QComboBox* tipo() const { return tipo_; }

    void recarrega();
    void inclui();
    void exclui();

private:
    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    QTableWidget* grade_ = nullptr;
    ui::EditMascarado* codigo_ = nullptr;
    QLineEdit* descricao_ = nullptr;
    QComboBox* tipo_ = nullptr;
};

}  // namespace admin
