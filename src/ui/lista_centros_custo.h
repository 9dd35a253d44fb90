#pragma once

#include <QListWidget>
#include <vector>

#include "ui/centros_custo_filtro.h"

namespace ui {

// The check list of cost centres of the report filters ("0001-Administração"), all ticked
// when loaded; a double click inverts every tick (its hint says so).
class ListaCentrosCusto : public QListWidget {
    Q_OBJECT
public:
    explicit ListaCentrosCusto(QWidget* parent = nullptr);

    void carrega(const std::vector<CentroCusto>& centros);
    void marcaTodos(bool marcado);
    void marca(int numero, bool marcado);
    void inverte();
    QList<int> marcados() const;
    costs::CostCentreSelection selecao() const;
};

}  // namespace ui
