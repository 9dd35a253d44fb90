#pragma once

#include <QDialog>

#include "report_engine/report.h"
#include "ui/contexto_janela.h"

class QComboBox;
class QDateEdit;
class QTimeEdit;

namespace admin {

// "Filtro Log de Usuário": the period (a named interval or dates with hours, the "Até" minute
// taken whole) and the module of the sign-on list of the user its opener passes; "&Tela"
// previews "Lista de Log de Usuário".
class TFiltroTelaLog : public QDialog {
public:
    TFiltroTelaLog(ui::ContextoJanela contexto, int usuario, QWidget* parent = nullptr);

    QComboBox* intervalo() const { return intervalo_; }
    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }
    QTimeEdit* horaDe() const { return horaDe_; }
    QTimeEdit* horaAte() const { return horaAte_; }
    QComboBox* sistema() const { return sistema_; }

    // The report "&Tela" previews.
    report_engine::Report relatorio() const;

private:
    void carregaSistemas();

    ui::ContextoJanela contexto_;
    int usuario_;
    QComboBox* intervalo_ = nullptr;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QTimeEdit* horaDe_ = nullptr;
    QTimeEdit* horaAte_ = nullptr;
    QComboBox* sistema_ = nullptr;
};

}  // namespace admin
