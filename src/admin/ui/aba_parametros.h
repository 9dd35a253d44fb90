#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "admin/parametros_da_empresa.h"
#include "ui/contexto_janela.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace admin {

// The "Parâmetros" tab of the company window: the module's parameters by group, the search by
// name or description, the values edited in the grid (with the window's edit right) and
// "Recuperar Parametros".
class AbaParametros : public QWidget {
    Q_OBJECT
public:
    AbaParametros(ui::ContextoJanela contexto, QuemSemeia quem, QWidget* parent = nullptr);

    // Opens the list (when the tab is shown) and closes it (when another tab is chosen).
    void abre();
    void fecha();
    bool aberta() const { return aberta_; }

    QTreeWidget* arvore() const { return arvore_; }
    QTableWidget* grade() const { return grade_; }
    QLineEdit* busca() const { return busca_; }
    QRadioButton* buscaPorDescricao() const { return porDescricao_; }
    QLabel* titulo() const { return titulo_; }
    QTimer& temporizador() { return timer_; }
    const std::vector<data::Registro>& linhas() const { return linhas_; }

    void escolheGrupo(const QString& grupo);  // "Todos" or a group
    void ordenaPorColuna(int coluna);
    // Writes a typed cell of the grid (edit right required); a refusal restores the cell.
    void gravaCelula(int linha, int coluna, const QString& valor);
    void incluiLinha(const QString& parametro);
    void excluiLinha(int linha);
    void recuperaParametros();
    void tique();

private:
    void recarrega();
    void montaArvore();
    void mostraLinhas();
    void gravaTexto();
    void recarregaCache();
    // Runs a write: a refused rule is shown as a warning, a database error goes to the handler.
    bool executa(const std::function<void()>& acao);

    ui::ContextoJanela contexto_;
    QuemSemeia quem_;
    FiltroParametros filtro_;
    BuscaAtrasada buscaAtrasada_;
    QTimer timer_;
    bool aberta_ = false;
    std::vector<data::Registro> linhas_;
    QTreeWidget* arvore_ = nullptr;
    QLabel* titulo_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLineEdit* busca_ = nullptr;
    QRadioButton* porParametro_ = nullptr;
    QRadioButton* porDescricao_ = nullptr;
    QPlainTextEdit* observacao_ = nullptr;
};

}  // namespace admin
