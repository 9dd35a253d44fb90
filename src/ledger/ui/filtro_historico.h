#pragma once

#include "ledger/listagem_historicos.h"
#include "ui/janela_filtro.h"

class QRadioButton;

namespace ledger {

// "Listagem de Historicos": the standard histories in alphabetical or numerical order.
class TFiltroHistorico : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroHistorico(ui::ContextoJanela contexto, QWidget* parent = nullptr);
    QRadioButton* alfabetica() const { return alfabetica_; }
    QRadioButton* numerica() const { return numerica_; }

protected:
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    QRadioButton* alfabetica_ = nullptr;
    QRadioButton* numerica_ = nullptr;
    OrdemHistoricos ordem_ = OrdemHistoricos::Alfabetica;  // kept on the GUI thread for the worker
};

}  // namespace ledger
