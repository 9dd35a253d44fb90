#pragma once

#include <QWidget>
#include <functional>

#include "budget/lancamento_orcamento.h"
#include "budget/planejamento.h"
#include "ui/contexto_janela.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace budget {

class PaginaOrcamentoAnual;

// "Planejamento de Custos por Departamento": the finance budget planned by nature of operation
// and department. "Calcular" fills the page shown ("Utilizado": the values used in the month or
// year; "Orçado": the budget stored), "Exportar"/"Importar" exchange the "Utilizado" grid with a
// spreadsheet, "Gerar Orçamento" stores it as the budget of the upper year and month in one
// transaction. The grids are built once and kept: switching windows loses nothing typed or
// imported.
class TCad_DeptoCusto : public QWidget {
    Q_OBJECT
public:
    // `estacao`: the workstation's address and version tag the budget entry stamps.
    TCad_DeptoCusto(ui::ContextoJanela contexto, fb::Attachment* financeiro, AutorOrcamento estacao = {},
                    QWidget* parent = nullptr);

    QTabWidget* paginas() const { return paginas_; }
    QTableWidget* gradeUtilizado() const { return tabelas_[0]; }
    QTableWidget* gradeOrcado() const { return tabelas_[1]; }
    QComboBox* anoGerar() const { return anoGerar_; }
    QComboBox* mesGerar() const { return mesGerar_; }
    QComboBox* anoHistorico() const { return anoHistorico_; }
    QComboBox* mesHistorico() const { return mesHistorico_; }
    const GradePlanejamento& utilizado() const { return grades_[0]; }
    bool anual() const { return anual_; }
    // The page "Orçamento", shown instead of the planning for the company profile named by the
    // parameter PerfilOrcamentoAnual (null for the others).
    PaginaOrcamentoAnual* paginaOrcamento() const { return paginaAnual_; }

    void calcular();
    void exportar();
    void importar();
    void gerarOrcamento();
    // "Lançamento do Orçamento" of the upper year (modal).
    void lancamentoDoOrcamento();
    // Where "Exportar" writes and "Importar" reads (a file dialog in the program).
    void defineEscolhaDeArquivo(std::function<QString(bool salvar)> escolha) { escolhaArquivo_ = std::move(escolha); }

private:
    QWidget* criaPainelGerar();
    QWidget* criaPainelHistorico();
    void montaGrades();
    void mostraGrade(int pagina);
    void celulaEditada(int linha, int coluna);
    // Without a finance database there is nothing to plan: says so and answers false.
    bool temFinanceiro() const;

    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_ = nullptr;
    AutorOrcamento estacao_;
    bool anual_ = false, global_ = false;
    GradePlanejamento grades_[2];
    QTableWidget* tabelas_[2] = {nullptr, nullptr};
    QTabWidget* paginas_ = nullptr;
    QComboBox* anoGerar_ = nullptr;
    QComboBox* mesGerar_ = nullptr;
    QComboBox* anoHistorico_ = nullptr;
    QComboBox* mesHistorico_ = nullptr;
    QPushButton* gerar_ = nullptr;
    QWidget* painelHistorico_ = nullptr;
    PaginaOrcamentoAnual* paginaAnual_ = nullptr;
    bool preenchendo_ = false;
    std::function<QString(bool salvar)> escolhaArquivo_;
};

}  // namespace budget
