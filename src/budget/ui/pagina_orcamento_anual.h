#pragma once

#include <QWidget>
#include <functional>

#include "budget/orcamento_anual.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace budget {

// The page "Orçamento" of the budget planning, for the company profile that keeps an annual
// budget: the year's budget rows with what is committed, payable and executed of each nature,
// the totals, the search "Buscar", the transfers of budget between natures and the change log.
class PaginaOrcamentoAnual : public QWidget {
    Q_OBJECT
public:
    // `ano`: the page's year (the upper "Ano" of the window).
    PaginaOrcamentoAnual(ui::ContextoJanela& contexto, fb::Attachment* financeiro, std::function<int()> ano,
                         QWidget* parent = nullptr);

    void recarrega();
    void realizaTransferencia();
    void apagaItem();

    QTableWidget* grade() const { return grade_; }
    QLineEdit* buscar() const { return buscar_; }
    QLabel* total(const char* nome) const;
    QPushButton* botaoTransferencia() const { return transferencia_; }
    QGroupBox* painelTransferencia() const { return painelTransferencia_; }
    QLineEdit* contaDestino() const { return contaDestino_; }
    QLineEdit* valorTransferencia() const { return valor_; }
    QLineEdit* anoTransferencia() const { return anoTransferencia_; }
    QTableWidget* alteracoes() const { return alteracoes_; }
    QCheckBox* proposta() const { return proposta_; }
    const OrcamentoAnual& dados() const { return dados_; }

private:
    void mostraAlteracoes();
    const LinhaOrcamentoAnual* linhaAtual() const;

    ui::ContextoJanela& contexto_;
    fb::Attachment* financeiro_;
    std::function<int()> ano_;
    OrcamentoAnual dados_;
    QLineEdit* buscar_ = nullptr;
    QTimer* relogio_ = nullptr;
    QCheckBox* proposta_ = nullptr;
    QCheckBox* ordemFinanceiro_ = nullptr;
    QCheckBox* suplementacoes_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QPushButton* transferencia_ = nullptr;
    QGroupBox* painelTransferencia_ = nullptr;
    QLineEdit* contaDestino_ = nullptr;
    QLineEdit* valor_ = nullptr;
    QLineEdit* anoTransferencia_ = nullptr;
    QGroupBox* painelAlteracoes_ = nullptr;
    QTableWidget* alteracoes_ = nullptr;
};

}  // namespace budget
