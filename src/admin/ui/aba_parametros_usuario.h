#pragma once

#include <QWidget>
#include <optional>

#include "ui/contexto_janela.h"

class QLabel;
class QTableWidget;
class QTreeWidget;
class QPushButton;

namespace admin {

// The "Parametros" tab of the users' registry: the shown user's parameters of this module by
// group (tree " Tipo de Parametro ": "Todos" and the user's groups), their values edited in the
// grid with the window's edit right, and "Recuperar Parametros".
class AbaParametrosUsuario : public QWidget {
public:
    AbaParametrosUsuario(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The user whose parameters are shown (0: none); rebuilds the tree.
    void mostraUsuario(int codigo);
    void escolheGrupo(const QString& grupo);  // "Todos" or a group
    void recuperaParametros();
    void gravaValor(int linha, const QString& valor);

    QTreeWidget* arvore() const { return arvore_; }
    QTableWidget* grade() const { return grade_; }
    QLabel* titulo() const { return titulo_; }

private:
    void recarrega();

    ui::ContextoJanela contexto_;
    int usuario_ = 0;
    std::optional<QString> grupo_;
    bool preenchendo_ = false;
    QTreeWidget* arvore_ = nullptr;
    QTableWidget* grade_ = nullptr;
    QLabel* titulo_ = nullptr;
    QPushButton* recuperar_ = nullptr;
};

}  // namespace admin
