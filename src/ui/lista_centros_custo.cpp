/*
 * A checkable list of cost centres in which each item stores the centre's number under
 * Qt::UserRole, and the tick methods find items by that number or by position. carrega replaces
 * all items and ticks each one; marcados and selecao read the ticks back in list order.
 */
#include "ui/lista_centros_custo.h"

namespace ui {

ListaCentrosCusto::ListaCentrosCusto(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("w_CentrosCusto"));
    setToolTip(QStringLiteral("Duplo click para inversão de seleção"));
    // The double-clicked item is ignored; every item is toggled.
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { inverte(); });
}

void ListaCentrosCusto::inverte() {
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ListaCentrosCusto::carrega(const std::vector<CentroCusto>& centros) {
    clear();
    for (const CentroCusto& c : centros) {
        auto* item = new QListWidgetItem(RotuloCentroCusto(c), this);
        item->setData(Qt::UserRole, c.numero);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Each centre starts ticked.
        item->setCheckState(Qt::Checked);
    }
}

void ListaCentrosCusto::marcaTodos(bool marcado) {
    for (int i = 0; i < count(); ++i) item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void ListaCentrosCusto::marca(int numero, bool marcado) {
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toInt() == numero) item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

QList<int> ListaCentrosCusto::marcados() const {
    QList<int> r;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked) r << item(i)->data(Qt::UserRole).toInt();
    return r;
}

// Passes the ticked numbers together with the total item count, so the selection can tell "all"
// from "some".
costs::CostCentreSelection ListaCentrosCusto::selecao() const { return SelecaoDosCentros(marcados(), count()); }

}  // namespace ui
