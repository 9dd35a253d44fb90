#pragma once

#include "reports/balancete_anual.h"
#include "reports/ui/filtro_livros.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace reports {

// TFiltroBalanceteAnual ("Balancete de Verificação Anual"): the trial balance of one calendar
// year. With the user setting exportatxt = 1 (user.ini, section main) each run also writes the
// rows to the text file the setting "balancete" names and says so.
class TFiltroBalanceteAnual : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroBalanceteAnual(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    FiltroBalanceteAnual filtro(const ui::ValoresFiltro& valores) const;
    QComboBox* ano() const { return ano_; }
    // "Todo os Centro de Custos" and the first and last centre (list and number, F1 searches).
    QCheckBox* todosCentros() const { return todosCentros_; }
    QLineEdit* centroDe() const { return centros_[0].numero; }
    QLineEdit* centroAte() const { return centros_[1].numero; }
    // The cost-centre search of F1 (replaceable by tests).
    void defineConsultaCentro(std::function<std::optional<int>()> consulta) { consultaCentro_ = std::move(consulta); }

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                        const std::atomic_bool& cancelado) override;
    void relatorioPronto() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Centro {
        QComboBox* lista = nullptr;
        QLineEdit* numero = nullptr;
    };
    void centroDigitado(int limite);

    QString mascara_;
    QComboBox* ano_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* zebrar_ = nullptr;
    QComboBox* semMovimento_ = nullptr;
    QCheckBox* quebra_ = nullptr;
    FaixaContasJanela contas_;
    QCheckBox* todosCentros_ = nullptr;
    Centro centros_[2];
    std::function<std::optional<int>()> consultaCentro_;
    mutable std::optional<FiltroBalanceteAnual> pedido_;
    mutable QString arquivoTexto_;
    QString erroTexto_;      // what the text export answered (worker thread → GUI thread)
    bool textoGravado_ = false;
};

// TFiltroBalanceteVar ("Demonstrativos das Variações Patrimoniais"): its inputs only; the
// statement itself is not produced, and the buttons say so.
class TFiltroBalanceteVar : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroBalanceteVar(ui::ContextoJanela contexto, QWidget* parent = nullptr);

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool&) override {
        return std::nullopt;
    }
};

}  // namespace reports
