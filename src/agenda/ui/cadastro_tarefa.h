#pragma once

#include <QTime>

#include "agenda/cadastro_agenda.h"
#include "ui/janela_registro.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace agenda {

class GradeLinhasTarefa;

// "Cadastro de Tarefas de Manutenção": one task of AGENDA at a time, with its technicians,
// equipment and notes. The conclusion group shows only while the situation is "Concluído";
// hiding it keeps what it holds.
class CadastroTarefa : public ui::JanelaRegistro {
public:
    CadastroTarefa(fb::Attachment& patrim, ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QButtonGroup* prioridade() const { return prioridade_; }
    QButtonGroup* situacao() const { return situacao_; }
    QComboBox* responsavel() const { return responsavel_; }
    QComboBox* avaliacao() const { return avaliacao_; }
    QGroupBox* conclusao() const { return conclusao_; }
    GradeLinhasTarefa* tecnicos() const { return tecnicos_; }
    GradeLinhasTarefa* equipamentos() const { return equipamentos_; }
    GradeLinhasTarefa* anotacoes() const { return anotacoes_; }
    // "Copiar": a new task with the shown one's fields.
    void copiar();
    // Fills the technicians list again (after the register changed).
    void carregaTecnicos();

protected:
    data::Registro camposDigitados() const override;
    void registroMostrado() override;
    void estadoMudou(ui::EstadoRegistro estado) override;

private:
    void mostraConclusao();

    fb::Attachment& patrim_;
    QButtonGroup* prioridade_ = nullptr;
    QButtonGroup* situacao_ = nullptr;
    QComboBox* responsavel_ = nullptr;
    QComboBox* avaliacao_ = nullptr;
    QGroupBox* conclusao_ = nullptr;
    QWidget* detalhesEquipamento_ = nullptr;
    GradeLinhasTarefa* tecnicos_ = nullptr;
    GradeLinhasTarefa* equipamentos_ = nullptr;
    GradeLinhasTarefa* anotacoes_ = nullptr;
};

}  // namespace agenda
