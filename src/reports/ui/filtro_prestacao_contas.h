#pragma once

#include <optional>

#include "reports/demonstrativo_orcamento.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace reports {

// The filters of the budget-accountability statements (TFiltroDSR, TFiltroDSD … TFiltroDSD4,
// TFiltroBalOrcamento): one window for every member, shaped by it (the analytic members have no
// grade; the default grade is the member's).
class TFiltroDemonstrativoOrcamento : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroDemonstrativoOrcamento(ui::ContextoJanela contexto, DemonstrativoOrcamento tipo, QWidget* parent = nullptr);

    FiltroOrcamento filtro(const ui::ValoresFiltro& valores) const;
    QComboBox* grau() const { return grau_; }

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                        const std::atomic_bool& cancelado) override;

private:
    DemonstrativoOrcamento tipo_;
    QCheckBox* quebra_ = nullptr;
    QCheckBox* assinaturas_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* zebrar_ = nullptr;
    mutable std::optional<FiltroOrcamento> pedido_;
};

// TFiltroPropostaOrc ("Proposta Orçamentária"): "Ano", "Grau do Balancete" and "Contas Zeradas".
class TFiltroPropostaOrc : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroPropostaOrc(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* ano() const { return ano_; }
    QComboBox* grau() const { return grau_; }
    QComboBox* contasZeradas() const { return contasZeradas_; }

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                        const std::atomic_bool& cancelado) override;

private:
    QLineEdit* ano_ = nullptr;
    QComboBox* grau_ = nullptr;
    QComboBox* contasZeradas_ = nullptr;
    mutable std::optional<FiltroPropostaOrcamento> pedido_;
};

}  // namespace reports
