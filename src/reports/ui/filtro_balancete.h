#pragma once

#include "reports/balancete.h"
#include "reports/ui/filtro_livros.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;

namespace reports {

// TFiltroBalancete: the trial-balance filter. The caption the menu sets chooses the report:
// "Balancete Mensal" the trial balance, "Balanço Patrimonial" the balance sheet,
// "Demonstrativo de Resultado" the income statement; the initial caption "Balancete de
// Verificação" makes the buttons do nothing.
class TFiltroBalancete : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroBalancete(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The filter as the inputs hold it (GUI thread).
    FiltroBalancete filtro(const ui::ValoresFiltro& valores) const;

protected:
    // The report when the caption names none (the quota statement's window).
    void defineModoSemLegenda(ModoBalancete modo) {
        modoSemLegenda_ = modo;
        mostraOpcoesDoModo();
    }
    void changeEvent(QEvent* evento) override;
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    std::optional<ModoBalancete> modo() const;
    // The statements' check boxes: "Emissão antes do encerramento" shows only for the income
    // statement.
    void criaOpcoesDemonstracao();
    void mostraOpcoesDoModo();
    void aplicaOpcoesDemonstracao(FiltroBalancete& f) const;

    QString mascara_;
    std::optional<ModoBalancete> modoSemLegenda_;
    QCheckBox* quebra_ = nullptr;
    QCheckBox* assinaturas_ = nullptr;
    QCheckBox* simular_ = nullptr;
    QCheckBox* antesEncerramento_ = nullptr;
    QCheckBox* colunaResultado_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* zebrar_ = nullptr;
    QComboBox* semMovimento_ = nullptr;
    FaixaContasJanela contas_;
    mutable std::optional<FiltroBalancete> pedido_;  // read on the GUI thread before the run
};

// TFiltroCotas ("Demonstrativo de cotas"): the trial-balance filter under its initial caption
// "Balancete de Verificação", which here produces the trial balance of the period and centres
// chosen (the quota statement); a caption of the trial-balance filter still chooses its report.
class TFiltroCotas : public TFiltroBalancete {
    Q_OBJECT
public:
    explicit TFiltroCotas(ui::ContextoJanela contexto, QWidget* parent = nullptr);
};

}  // namespace reports
