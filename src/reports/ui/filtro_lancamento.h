#pragma once

#include <optional>

#include "ledger/filtro_lancamentos.h"
#include "reports/lista_lancamentos.h"
#include "ui/janela_filtro.h"

class QCheckBox;

namespace reports {

// TFiltroLancamento: the posting listing's filter ("Listagem de Lançamentos"). It lives for
// the rest of the run once opened and keeps its dates, ticks and options between uses.
class TFiltroLancamento : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroLancamento(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The call from the posting review page: its dates and its filter apply to this showing
    // only (shown modally); a later opening from the menu lists without them.
    void exibeComFiltro(const ledger::FiltroLancamentos& filtro);
    // The same without showing the window (the page's caller may show it itself); the filter
    // stays until limpaFiltroDaListagem().
    void defineFiltroDaListagem(const ledger::FiltroLancamentos& filtro);
    void limpaFiltroDaListagem() { extra_.reset(); }
    const std::optional<ledger::FiltroLancamentos>& filtroDaListagem() const { return extra_; }

    FiltroListaLancamentos filtro(const ui::ValoresFiltro& valores) const;
    QCheckBox* agrupar() const { return agrupar_; }
    // "Duplo click para inversão de seleção".
    void inverteSelecao();

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    QCheckBox* agrupar_ = nullptr;
    std::optional<ledger::FiltroLancamentos> extra_;
    mutable std::optional<FiltroListaLancamentos> pedido_;
};

}  // namespace reports
