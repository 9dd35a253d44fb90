#pragma once

#include "reports/analise_vertical.h"
#include "reports/ui/filtro_livros.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;

namespace reports {

// TFiltroAnaliseVertical ("Avaliação Vertical"): the three-year vertical analysis from "Ano
// Inicial", the account range and the cost centres. "Grau do Balancete" and "Página Inicial"
// are kept as the users know them and have no effect on this report.
class TFiltroAnaliseVertical : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroAnaliseVertical(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The filter as the inputs hold it (GUI thread).
    FiltroAnaliseVertical filtro(const ui::ValoresFiltro& valores) const;
    QComboBox* anoInicial() const { return ano_; }

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                        const std::atomic_bool& cancelado) override;

private:
    QString mascara_;
    QComboBox* ano_ = nullptr;
    QCheckBox* quebra_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* zebrar_ = nullptr;
    QComboBox* semMovimento_ = nullptr;
    FaixaContasJanela contas_;
    mutable std::optional<FiltroAnaliseVertical> pedido_;  // read on the GUI thread before the run
};

}  // namespace reports
