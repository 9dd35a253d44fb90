#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ledger/tab_filtro_contabil.h"
#include "ledger/filtro_lancamentos.h"
#include "ledger/listagem_lancamentos.h"
#include "ledger/manutencao_lancamentos.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace fb { class Attachment; }
namespace ui { class EditMascarado; }

namespace ledger {

// The rows of the review listing as the grid shows them.
class ModeloListagemLancamentos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloListagemLancamentos(QString mascara, QObject* parent = nullptr);
    static const std::vector<std::pair<QString, ColunaListagem>>& colunas();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows of a fresh cursor: the first batch now, the rest as the view asks for more.
    void abre(std::unique_ptr<CursorListagem> cursor);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    const LinhaListada* linha(int row) const;

    static constexpr int kLote = 500;

private:
    QString mascara_;
    std::unique_ptr<CursorListagem> cursor_;
    std::vector<LinhaListada> linhas_;
};

// Page "Listagem-F8" of the posting window: posting lines under a filter, the period totals,
// the days whose debits and credits differ, and the bulk actions over what is listed. Every
// action's rule lives in ManutencaoLancamentos; this page asks, confirms and shows.
class PaginaListagemLancamentos : public QWidget {
    Q_OBJECT
public:
    // `financeiro`: where deleted postings release their finance links (may be null).
    PaginaListagemLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    // "Aplicar Filtro" / "Cancelar Filtro". The filter is refused (false) when an amount or a
    // range cannot be read.
    bool aplicaFiltro();
    void cancelaFiltro();
    // The filter the inputs describe.
    ledger::FiltroLancamentos filtroDigitado() const;
    // The one applied to the list (the dates 01/01/2000–31/12/2050 when none is).
    const ledger::FiltroLancamentos& filtroAplicado() const { return aplicado_; }
    bool filtroAtivo() const { return ativo_; }

    void excluiLancamento();
    void excluiTudo();
    void mudaCodigo();
    // "Imprimir Listagem": applies what is typed, then prints that listing.
    void imprimeListagem();
    // The maintenance passes (double-clicks on the totals).
    void arredondaComVerificacoes();
    void arredondaSemVerificacoes();
    void arredondaTodasAsLinhas();
    void verificaConsistencia();

    // How "Imprimir Listagem" shows the listing's filter window; the default makes one
    // TFiltroLancamento and shows it modally with the applied filter.
    void defineImpressao(std::function<void(const ledger::FiltroLancamentos&)> imprime) {
        imprime_ = std::move(imprime);
    }
    // "Mudar Para" / "Codigo Resumido": where the new reduced code comes from (default: an
    // input box); nullopt = cancelled.
    void definePerguntaCodigo(std::function<std::optional<int>()> pergunta) { perguntaCodigo_ = std::move(pergunta); }

    QTableView* grade() const { return grade_; }
    ModeloListagemLancamentos* modelo() const { return modelo_; }
    QTableWidget* dias() const { return dias_; }
    QLabel* totalDebitos() const { return debitos_; }
    QLabel* totalCreditos() const { return creditos_; }
    QLabel* totalDiferenca() const { return diferenca_; }
    QRadioButton* debito() const { return debito_; }
    QRadioButton* credito() const { return credito_; }
    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }
    QCheckBox* todasContas() const { return todasContas_; }
    ui::EditMascarado* contaDe() const { return contaDe_; }
    ui::EditMascarado* contaAte() const { return contaAte_; }
    QCheckBox* todosCentros() const { return todosCentros_; }
    QComboBox* centroDe() const { return centroDe_; }
    QComboBox* centroAte() const { return centroAte_; }
    QLineEdit* valorDe() const { return valorDe_; }
    QLineEdit* valorAte() const { return valorAte_; }
    QLineEdit* historico() const { return historico_; }
    QCheckBox* somenteDiferencas() const { return somenteDiferencas_; }
    QPushButton* botaoExcluirTudo() const { return excluirTudo_; }
    QPushButton* botaoMudarCodigo() const { return mudarCodigo_; }
    QPushButton* botaoExcluir() const { return excluir_; }

signals:
    // A double-click on a row: show this posting on the entry page.
    void abrirLancamento(int numero);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaFiltros();
    void recarrega();
    void recarregaDias();
    void linhaEscolhida();
    void diaEscolhido(int linha);
    void ordenaPor(int coluna);
    void habilitaBotoes();
    bool confirma(const QStringList& perguntas);
    ManutencaoLancamentos manutencao() const;
    const LinhaListada* linhaAtual() const;

    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    QString mascara_;
    TTabFiltroContabil listas_;
    ledger::FiltroLancamentos aplicado_ = ledger::FiltroLancamentos::semFiltro();
    bool ativo_ = false;
    OrdemListagem ordem_;
    std::function<void(const ledger::FiltroLancamentos&)> imprime_;
    std::function<std::optional<int>()> perguntaCodigo_;

    QRadioButton* debito_ = nullptr;
    QRadioButton* credito_ = nullptr;
    QRadioButton* ambos_ = nullptr;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QComboBox* intervalo_ = nullptr;
    QCheckBox* todasContas_ = nullptr;
    QComboBox* listaContaDe_ = nullptr;
    QComboBox* listaContaAte_ = nullptr;
    ui::EditMascarado* contaDe_ = nullptr;
    ui::EditMascarado* contaAte_ = nullptr;
    QCheckBox* todosCentros_ = nullptr;
    QComboBox* centroDe_ = nullptr;
    QComboBox* centroAte_ = nullptr;
    QLineEdit* valorDe_ = nullptr;
    QLineEdit* valorAte_ = nullptr;
    QLineEdit* historico_ = nullptr;
    QCheckBox* importados_ = nullptr;
    QCheckBox* transferencias_ = nullptr;
    QLabel* resumido_ = nullptr;
    QLabel* filtroAtivado_ = nullptr;
    QPushButton* excluir_ = nullptr;
    QPushButton* excluirTudo_ = nullptr;
    QPushButton* mudarCodigo_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    QTableView* grade_ = nullptr;
    ModeloListagemLancamentos* modelo_ = nullptr;
    QPlainTextEdit* historicoLinha_ = nullptr;
    QLabel* rotuloIntervalo_ = nullptr;
    QLabel* debitos_ = nullptr;
    QLabel* creditos_ = nullptr;
    QLabel* diferenca_ = nullptr;
    QLabel* rotuloDiferenca_ = nullptr;
    QTableWidget* dias_ = nullptr;
    QCheckBox* somenteDiferencas_ = nullptr;
};

}  // namespace ledger
