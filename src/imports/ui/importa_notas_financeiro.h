#pragma once

#include <QWidget>
#include <optional>

#include "imports/importacao_financeiro.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace fb { class Attachment; }

namespace documents { class TBancoImagens; }

namespace imports {

struct LinhaSelecaoFinanceiro;

// "Importar Notas do Financeiro": the finance module's bank movements, transfers, titles and
// write-offs of a period become postings. "Efetuar Seleção" lists what the period holds and
// what each record becomes (or why it cannot be posted); "Importar" writes it all in one
// transaction, with a progress bar whose "Cancelar" undoes the whole run, and lists what was
// imported. Records that cannot be posted are left pending only when the user agrees;
// otherwise nothing is written.
class TImportaNotasFinanceiro : public QWidget {
    Q_OBJECT
public:
    TImportaNotasFinanceiro(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    // The filter as the controls hold it; why it cannot be used when the number list is not
    // a list of numbers.
    FiltroFinanceiro filtro(QString* erro = nullptr) const;

    // Lists the page shown: the records to import, or those of "Títulos não Importados".
    void efetuarSelecao();
    void importar();
    // "Títulos não Importados": the finance records of the period and their postings.
    void listarNaoImportados();
    // Asks the running import to stop; it rolls back.
    void cancelar() { cancelado_ = true; }

    QDateEdit* dataInicial() const { return de_; }
    QDateEdit* dataFinal() const { return ate_; }
    QCheckBox* todosOsCentros() const { return todos_; }
    QSpinBox* centroInicial() const { return centroDe_; }
    QSpinBox* centroFinal() const { return centroAte_; }
    QTableWidget* listaSelecao() const { return selecao_; }
    QTableWidget* listaNaoImportados() const { return naoImportados_; }
    QTabWidget* paginas() const { return paginas_; }
    QCheckBox* filtroConta() const { return comConta_; }
    QComboBox* contaCorrente() const { return conta_; }
    QCheckBox* filtroPortador() const { return comPortador_; }
    QLineEdit* portador() const { return portador_; }
    QCheckBox* filtroTipo() const { return comTipo_; }
    QComboBox* tipo() const { return tipo_; }
    QCheckBox* somenteDoUsuario() const { return doUsuario_; }
    QCheckBox* somenteEstoque() const { return estoque_; }
    QLineEdit* numeros() const { return numeros_; }
    QCheckBox* emissaoNoHistorico() const { return emissaoNoHistorico_; }
    QCheckBox* inicio() const { return inicio_; }
    QTableWidget* listaImportados() const { return importados_; }
    QPushButton* botaoImportar() const { return importar_; }
    QPushButton* botaoCancelar() const { return cancelar_; }
    QProgressBar* progresso() const { return progresso_; }
    // Called after each record written, before the window checks for a cancel (tests use it
    // to press "Cancelar" in the middle of a run).
    void defineAoGravar(std::function<void(int feitos, int total)> f) { aoGravar_ = std::move(f); }

    // The page "Documentos" (the image bank of the record chosen in the selection list) beside
    // the import's controls; `imagens` gives the images database when the page needs it.
    void adicionaDocumentos(std::function<fb::Attachment*()> imagens);
    documents::TBancoImagens* documentos() const { return documentos_; }
    void mostraDocumentosDaSelecao();

private:
    void preencheLista(QTableWidget* tabela, const std::vector<LinhaSelecaoFinanceiro>& linhas);
    ImportacaoFinanceiro importacao() const;
    void carregaContas();

    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QComboBox* tipoData_ = nullptr;
    QCheckBox* movimentos_ = nullptr;
    QCheckBox* transferencias_ = nullptr;
    QCheckBox* titulos_ = nullptr;
    QCheckBox* baixas_ = nullptr;
    QCheckBox* todos_ = nullptr;
    QSpinBox* centroDe_ = nullptr;
    QSpinBox* centroAte_ = nullptr;
    QCheckBox* comConta_ = nullptr;
    QComboBox* conta_ = nullptr;
    QCheckBox* comPortador_ = nullptr;
    QLineEdit* portador_ = nullptr;
    QCheckBox* comTipo_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QCheckBox* doUsuario_ = nullptr;
    QCheckBox* estoque_ = nullptr;
    QLineEdit* numeros_ = nullptr;
    QCheckBox* emissaoNoHistorico_ = nullptr;
    QCheckBox* inicio_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QTableWidget* naoImportados_ = nullptr;
    QPushButton* selecionar_ = nullptr;
    QPushButton* importar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QProgressBar* progresso_ = nullptr;
    QLabel* rotuloProgresso_ = nullptr;
    QTableWidget* selecao_ = nullptr;
    QTableWidget* importados_ = nullptr;
    std::optional<PlanoFinanceiro> plano_;
    bool cancelado_ = false;
    std::function<void(int, int)> aoGravar_;
    documents::TBancoImagens* documentos_ = nullptr;
};

}  // namespace imports
