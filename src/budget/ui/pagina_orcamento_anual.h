#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "budget/lancamento_orcamento.h"
#include "budget/orcamento_anual.h"
#include "ui/contexto_janela.h"
#include "ui/edit_mascarado.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace budget {

// The page "Orçamento" of the budget planning, for the company profile that keeps an annual
// budget: the year's budget rows with what is committed, payable and executed of each nature,
// the totals, the search "Buscar", the transfers of budget between natures and the change log.
class PaginaOrcamentoAnual : public QWidget {
    Q_OBJECT
public:
    // `ano`: the page's year (the upper "Ano" of the window); `estacao`: the workstation's
    // address and version tag the budget entry stamps.
    PaginaOrcamentoAnual(ui::ContextoJanela& contexto, fb::Attachment* financeiro, std::function<int()> ano,
                         AutorOrcamento estacao = {}, QWidget* parent = nullptr);
    ~PaginaOrcamentoAnual() override;

    // Reads the year's rows again and returns to the row that was current.
    void recarrega();
    void realizaTransferencia();
    void apagaItem();
    // "Extrato": the budget statement of the year; "Imprimir": the proposal of the year with
    // the grid's search (previews).
    void extrato();
    void imprimir();
    // "Lançamento do Orçamento" on the year's rows: with a new row for the current nature (a
    // click on the label "Orçamento") or on the current nature's row (a double click on the
    // revenue total). The page reads its rows again when it closes.
    void abreLancamento(bool novaLinha);
    // A click on a column title: "Cód.", "Item Orçamento" and "Orçamento" sort, the direction
    // reversing at each click on the same title; the others do nothing.
    void ordenaPelaColuna(int coluna);
    // "Conta Destino" of the transfer: the code typed (checked on leaving the edit) or the
    // nature picked from the list.
    void confereContaDestino();
    void escolheDestino(int posicaoNaLista);

    QTableWidget* grade() const { return grade_; }
    QLineEdit* buscar() const { return buscar_; }
    QLabel* total(const char* nome) const;
    QPushButton* botaoTransferencia() const { return transferencia_; }
    QGroupBox* painelTransferencia() const { return painelTransferencia_; }
    QLineEdit* contaDestino() const { return contaDestino_; }
    QLineEdit* valorTransferencia() const { return valor_; }
    QLineEdit* anoTransferencia() const { return anoTransferencia_; }
    QTableWidget* alteracoes() const { return alteracoes_; }
    QComboBox* listaDestino() const { return listaDestino_; }
    int destinoEscolhido() const { return destino_; }
    QCheckBox* proposta() const { return proposta_; }
    QLabel* rotuloOrcamento() const { return rotuloOrcamento_; }
    const OrcamentoAnual& dados() const { return dados_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void preencheGrade(int indiceAtual);
    void mostraAlteracoes();
    void propostoEditado(QTableWidgetItem* item);
    void carregaNaturezasDeDestino();
    void mostraIndicadorDeOrdem();
    bool podeImprimir() const;
    const LinhaOrcamentoAnual* linhaAtual() const;

    ui::ContextoJanela& contexto_;
    fb::Attachment* financeiro_;
    std::function<int()> ano_;
    AutorOrcamento estacao_;
    OrcamentoAnual dados_;
    QString buscaAplicada_;  // the search the rows shown were read with
    std::optional<OrdemDaGrade> ordem_;
    bool decrescente_ = false;
    bool preenchendo_ = false;
    int destino_ = 0;        // the transfer's destination nature (0: none)
    QString textoDoDestino_;  // the code destino_ was found by
    QLabel* rotuloOrcamento_ = nullptr;
    QComboBox* listaDestino_ = nullptr;
    QLineEdit* buscar_ = nullptr;
    QTimer* relogio_ = nullptr;
    QCheckBox* proposta_ = nullptr;
    QCheckBox* ordemFinanceiro_ = nullptr;
    QCheckBox* suplementacoes_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QPushButton* transferencia_ = nullptr;
    QGroupBox* painelTransferencia_ = nullptr;
    ui::EditMascarado* contaDestino_ = nullptr;
    QLineEdit* valor_ = nullptr;
    QLineEdit* anoTransferencia_ = nullptr;
    QGroupBox* painelAlteracoes_ = nullptr;
    QTableWidget* alteracoes_ = nullptr;
};

}  // namespace budget
