#pragma once

#include <QDialog>
#include <optional>

#include "ui/contexto_janela.h"

class QCheckBox;
class QListWidget;

namespace admin {

// "Filtro por Departamentos": one department ("001 - NAME") or "Todos", then "&Tela" previews
// "Usuários por Departamento" of the active users.
class TFiltroDepartamentos : public QDialog {
public:
    TFiltroDepartamentos(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QListWidget* departamentos() const { return lista_; }
    QCheckBox* todos() const { return todos_; }
    // The department chosen (nullopt: all).
    std::optional<int> escolhido() const;
    void tela();

private:
    ui::ContextoJanela contexto_;
    QListWidget* lista_ = nullptr;
    QCheckBox* todos_ = nullptr;
};

}  // namespace admin
