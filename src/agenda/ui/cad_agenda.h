#pragma once

#include <QDate>
#include <QWidget>
#include <memory>
#include <vector>

#include "agenda/leitor_agenda.h"
#include "agenda/lista_tarefas.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace fb { class Attachment; }

namespace agenda {

class CadastroTarefa;

// "Agenda de Manutenção": the maintenance tasks of the assets database. "Cadastro" edits one
// task with its lines; "Diário" shows the tasks of a date range as cards, filtered by
// situation, priority, responsible technician and equipment, read again every 30 seconds
// while "Automático" is ticked; "Semanal" and "Mensal" show a week and a month of cards.
// Every list is read off the GUI thread on an attachment of its own (LeitorAgenda); a read
// asked again before the last one ended replaces it.
class TCad_Agenda : public QWidget {
    Q_OBJECT
public:
    TCad_Agenda(ui::ContextoJanela contexto, fb::Attachment& patrim, QWidget* parent = nullptr);
    ~TCad_Agenda() override;

    QTabWidget* abas() const { return abas_; }
    CadastroTarefa* cadastro() const { return cadastro_; }
    QDateEdit* inicio() const { return inicio_; }
    QDateEdit* fim() const { return fim_; }
    QListWidget* cartoes() const { return cartoes_; }
    QListWidget* filtroSituacao() const { return situacoes_; }
    QListWidget* filtroPrioridade() const { return prioridades_; }
    QCheckBox* porResponsavel() const { return porResponsavel_; }
    QComboBox* responsavel() const { return responsavel_; }
    QCheckBox* porEquipamento() const { return porEquipamento_; }
    QComboBox* equipamento() const { return equipamento_; }
    QCheckBox* automatico() const { return automatico_; }
    QTimer* temporizador() const { return temporizador_; }
    QTableWidget* semana() const { return semana_; }
    QTableWidget* mes() const { return mes_; }
    // The tasks the cards show, as last read.
    const std::vector<TarefaListada>& tarefasDoDiario() const { return tarefas_; }

    // "Filtrar": takes the filter panel's choices and reads the diary again.
    void filtrar();
    // "<<" / ">>": both dates one day back or forward.
    void moveDias(int dias);
    // Opens the task of a card on "Cadastro".
    void abreTarefa(int indice);
    // Reads the diary (off the GUI thread); diarioLido() follows.
    void leDiario();
    // Reads the "Semanal" or "Mensal" grid (off the GUI thread); gradeLida() follows.
    void leGrade(bool mensal);
    QDateEdit* dataSemana() const { return dataSemana_; }
    QDateEdit* dataMes() const { return dataMes_; }
    const LeitorAgenda& leitor() const { return *leitor_; }

signals:
    void diarioLido();
    void gradeLida(bool mensal);

private:
    QWidget* montaDiario();
    QWidget* montaGrade(bool mensal);
    void mostraCartoes();
    void mostraGrade(bool mensal, const std::vector<TarefaListada>& tarefas);
    void chegou(LeitorAgenda::Canal canal, const std::vector<TarefaListada>& tarefas);

    ui::ContextoJanela contexto_;
    fb::Attachment& patrim_;
    std::unique_ptr<LeitorAgenda> leitor_;  // the lists' reads, off the GUI thread
    FiltroAgenda filtro_;  // the conditions of the last "Filtrar"
    std::vector<TarefaListada> tarefas_;
    QTabWidget* abas_ = nullptr;
    CadastroTarefa* cadastro_ = nullptr;
    QDateEdit* inicio_ = nullptr;
    QDateEdit* fim_ = nullptr;
    QListWidget* cartoes_ = nullptr;
    QListWidget* situacoes_ = nullptr;
    QListWidget* prioridades_ = nullptr;
    QCheckBox* porResponsavel_ = nullptr;
    QComboBox* responsavel_ = nullptr;
    QCheckBox* porEquipamento_ = nullptr;
    QComboBox* equipamento_ = nullptr;
    QCheckBox* automatico_ = nullptr;
    QTimer* temporizador_ = nullptr;
    QDateEdit* dataSemana_ = nullptr;
    QDateEdit* dataMes_ = nullptr;
    QTableWidget* semana_ = nullptr;
    QTableWidget* mes_ = nullptr;
};

// The text of a task's card.
QString textoDoCartao(const TarefaListada& t);

}  // namespace agenda
