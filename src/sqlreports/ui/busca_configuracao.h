#pragma once

#include <QWidget>
#include <memory>

#include "sqlreports/parametros_sistema.h"
#include "ui/consulta/contador_ocioso.h"
#include "ui/contexto_janela.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;

namespace sqlreports {

// TBuscaConfiguracao: the embeddable browser of the module parameters of one parameter
// system (EMPRESACONFIG): a tree of the kinds, the grid, the incremental "Busca" (75 ms timer,
// the text bound as a value), sorting by a title click, the remark memo and the audit
// button (F12). A cell edited in the grid is stored and committed at once, under the hosting
// window's rights.
class TBuscaConfiguracao : public QWidget {
    Q_OBJECT
public:
    TBuscaConfiguracao(ui::ContextoJanela contexto, EstacaoParametros estacao, QWidget* parent = nullptr);

    // Shows the parameters of a system.
    void LoadParametro(const QString& sistema);
    // Makes sure a parameter exists (a value the user set is kept) and shows them all again.
    void IncParametro(const QString& descricao, const QString& parametro, const QString& tipo, const QString& padrao);

    // A new, empty row in the grid; typing its name stores it.
    void incluirLinha();
    void excluirLinha();
    void mostraAuditoria();
    // Sorts by a grid column (a second click on it reverses the order).
    void ordenaPor(int coluna);
    // Shows the kind at that tree position (0: "Todos").
    void escolheTipo(int indice);

    QTreeWidget* arvore() const { return arvore_; }
    QTableWidget* grade() const { return grade_; }
    QLineEdit* busca() const { return busca_; }
    QPlainTextEdit* observacao() const { return observacao_; }
    QGroupBox* painel() const { return painel_; }
    QTimer* temporizador() const { return timer_; }

private:
    void mostra();
    void celulaMudou(int linha, int coluna);
    void gravaObservacao(int linha);
    void tique();

    ui::ContextoJanela contexto_;
    ParametrosDoSistema regras_;
    std::vector<ParametroSistema> linhas_;
    QString tipo_;
    QString textoBusca_;
    ParametrosDoSistema::Ordem ordem_ = ParametrosDoSistema::Ordem::Parametro;
    bool decrescente_ = false;
    bool preenchendo_ = false;
    int linhaObservacao_ = -1;
    ui::consulta::ContadorOcioso contador_;

    QTreeWidget* arvore_ = nullptr;
    QGroupBox* painel_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLineEdit* busca_ = nullptr;
    QPlainTextEdit* observacao_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace sqlreports
