#pragma once

#include "admin/lista_plano_contas.h"
#include "ui/janela_filtro.h"

class QRadioButton;

namespace ui { class EditMascarado; }

namespace ledger {

// "Listagem de Plano de Contas": the chart listing between two account codes, in one of
// three orders.
class TFiltroPlano : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroPlano(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    ui::EditMascarado* contaInicial() const { return conta1_; }
    ui::EditMascarado* contaFinal() const { return conta2_; }
    admin::FiltroPlano filtro() const;

protected:
    // Reads the inputs on the GUI thread before the listing is built off it.
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    ui::EditMascarado* conta1_ = nullptr;
    ui::EditMascarado* conta2_ = nullptr;
    QRadioButton* alfabetica_ = nullptr;
    QRadioButton* resumido_ = nullptr;
    QRadioButton* contabil_ = nullptr;
    mutable admin::FiltroPlano filtroDaExecucao_;
};

// The chart's mask of the session (parameter mascaracontabil, default when empty).
data::MascaraContabil mascaraDaSessao(const data::Dados& dados);
QString textoMascaraDaSessao(const data::Dados& dados);

}  // namespace ledger
