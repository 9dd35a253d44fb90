#pragma once

#include <QWidget>
#include <vector>

#include "ledger/agrupamento_lancamentos.h"
#include "ui/contexto_janela.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace fb { class Attachment; }

namespace ledger {

// Page "Ajustes SPED Contábil" of the posting window: the postings of a period with their
// number of lines, the lines to choose from, the totals of the choice and the grouping of
// the chosen lines into one posting (AgrupamentoLancamentos).
class PaginaAjustesSped : public QWidget {
    Q_OBJECT
public:
    PaginaAjustesSped(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    void filtra();
    void totalizaSelecao();
    // "Agrupar Lançamentos" and "Agrupar Todos": both group the selected lines.
    void agrupa();

    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }
    QTableWidget* resumo() const { return resumo_; }
    QTableWidget* linhas() const { return linhas_; }
    QLabel* totalDebitos() const { return debitos_; }
    QLabel* totalCreditos() const { return creditos_; }
    // Selects the rows of these line keys (as a user's multi-selection would).
    void selecionaSequencias(const std::vector<int>& sequencias);

signals:
    // A double-click on a line, or the grouped posting: show it on the entry page.
    void abrirLancamento(int numero);

private:
    std::vector<LinhaAgrupavel> selecionadas() const;
    void vaiParaLancamento(int linhaResumo);

    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    std::vector<LinhaAgrupavel> linhasDoPeriodo_;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QComboBox* intervalo_ = nullptr;
    QTableWidget* resumo_ = nullptr;
    QTableWidget* linhas_ = nullptr;
    QLabel* debitos_ = nullptr;
    QLabel* creditos_ = nullptr;
    QPushButton* agrupar_ = nullptr;
    QPushButton* agruparTodos_ = nullptr;
};

}  // namespace ledger
