#pragma once

#include <QDate>
#include <QDialog>
#include <atomic>
#include <functional>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "report_engine/report.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace ui {

class ListaCentrosCusto;

// What the filter's common inputs hold when a report runs.
struct ValoresFiltro {
    QDate de;
    QDate ate;
    int paginaInicial = 1;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
};

// The report filter window: "De"/"Até" dates with the "Intervalo" combo, optionally the
// five-digit "Página Inicial" of the books and the cost-centre check list, and the buttons
// "&Tela" (preview), "&Impressora" (print) and "&Fechar". A subclass adds its own inputs to
// areaFiltros() and builds the report in montaRelatorio(), which runs off the GUI thread
// behind a progress window with a cancel button.
class JanelaFiltro : public QDialog {
    Q_OBJECT
public:
    struct Opcoes {
        bool datas = true;  // "De"/"Até" and "Intervalo" (listings of master tables have none)
        bool paginaInicial = false;
        bool centrosCusto = false;
        // "Todo os Centro de Custos" above the list: ticked (the default) it takes every line and
        // disables the list; unticked it takes the ticked centres, even when every one is ticked.
        bool todosCentros = false;
    };

    JanelaFiltro(const QString& titulo, ContextoJanela contexto, Opcoes opcoes, QWidget* parent = nullptr);

    QDateEdit* dataInicial() const { return data1_; }
    QDateEdit* dataFinal() const { return data2_; }
    QComboBox* intervalo() const { return intervalo_; }
    QLineEdit* paginaInicial() const { return pagina_; }
    ListaCentrosCusto* centrosCusto() const { return centros_; }
    QCheckBox* todosCentros() const { return todosCentros_; }
    ValoresFiltro valores() const;

    // "&Tela" and "&Impressora".
    void tela();
    void impressora();
    // The rights row of the menu item showing the window (one window serves several items,
    // each with its own row): printing, and saving or printing from the preview, need its
    // print right.
    void defineDireitos(const data::DireitoAcesso& direitos);
    const data::DireitoAcesso& direitos() const { return contexto_.direitos; }
    bool podeImprimir() const;
    // Replaces where a built report goes (tests keep it instead of opening the preview).
    void defineSaida(std::function<void(const report_engine::Report&, bool impressora)> saida) { saida_ = std::move(saida); }

protected:
    QFormLayout* areaFiltros() const { return filtros_; }
    const ContextoJanela& contexto() const { return contexto_; }
    // Fills the cost-centre list from the accounting database (when the window has one).
    void carregaCentrosCusto();
    // The message that refuses the inputs ("" accepts them); the cost-centre check comes first.
    virtual QString confereFiltro(const ValoresFiltro& valores) const;
    // Builds the report from the values read on the GUI thread. Runs on a worker thread:
    // it must not touch widgets, and should return early when `cancelado` is set.
    virtual std::optional<report_engine::Report> montaRelatorio(const ValoresFiltro& valores,
                                                         const std::atomic_bool& cancelado) = 0;
    // Called on the GUI thread once the report is built, before it is shown or printed.
    virtual void relatorioPronto() {}

private:
    void executa(bool impressora);
    void intervaloEscolhido(int indice);
    void aplicaDireitos();

    ContextoJanela contexto_;
    Opcoes opcoes_;
    QDateEdit* data1_ = nullptr;
    QDateEdit* data2_ = nullptr;
    QComboBox* intervalo_ = nullptr;
    QLineEdit* pagina_ = nullptr;
    ListaCentrosCusto* centros_ = nullptr;
    QCheckBox* todosCentros_ = nullptr;
    QFormLayout* filtros_ = nullptr;
    QPushButton* botaoImpressora_ = nullptr;
    std::function<void(const report_engine::Report&, bool impressora)> saida_;
};

}  // namespace ui
