/*
 * Adds check-box columns to the data grid. A per-column rule table decides which columns are
 * checks; the delegate asks the grid whether each such cell is ticked and draws a styled check
 * box, while other cells get the normal grid painting. A left click or the space bar on a check
 * cell asks AlternaCheck for the next value and writes it to the model at once, passing a failure
 * to the grid's error handler.
 */
#include "ui/grade_check.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "ui/modelo_dados.h"

namespace ui {

namespace {

// Paints a check column's cell as a check box on the grid colours.
class CheckDelegate : public PintaGradeDelegate {
public:
    CheckDelegate(const data::CoresInterface& cores, const GradeCheck* grade)
        : PintaGradeDelegate(cores, const_cast<GradeCheck*>(grade)), grade_(grade) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        if (!grade_->colunaCheck(indice.column())) {
            PintaGradeDelegate::paint(painter, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        aplicaCores(o, indice);
        painter->fillRect(o.rect, o.backgroundBrush);
        QStyleOptionButton caixa;
        // Only the indicator's size is kept from this rect; it is moved to the cell's centre next.
        caixa.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, nullptr);
        caixa.rect.moveCenter(o.rect.center());
        caixa.state = QStyle::State_Enabled |
                      (grade_->marcada(indice.row(), indice.column()) ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &caixa, painter);
    }

private:
    const GradeCheck* grade_;
};

}  // namespace

GradeCheck::GradeCheck(const data::CoresInterface& cores, QWidget* parent) : GradeDados(cores, parent) {
    setItemDelegate(new CheckDelegate(cores, this));
}

void GradeCheck::defineColunaCheck(int coluna, const ui::ColunaCheck& regra) {
    colunasCheck_.insert(coluna, regra);
    viewport()->update();
}

const ui::ColunaCheck* GradeCheck::colunaCheck(int coluna) const {
    auto it = colunasCheck_.constFind(coluna);
    return it == colunasCheck_.cend() ? nullptr : &it.value();
}

bool GradeCheck::marcada(int linha, int coluna) const {
    const ui::ColunaCheck* regra = colunaCheck(coluna);
    // A cell of a column with no rule, or a grid with no model, reads as unticked.
    if (!regra || !modelo()) return false;
    const QVariant v = modelo()->valor(linha, coluna);
    // A boolean value is taken as is; anything else is trimmed and matched against the rule by
    // EstaMarcado.
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return ui::EstaMarcado(*regra, v.toString().trimmed());
}

void GradeCheck::alterna(const QModelIndex& indice) {
    const ui::ColunaCheck* regra = indice.isValid() ? colunaCheck(indice.column()) : nullptr;
    if (!regra || !modelo()) return;
    const auto novo = ui::AlternaCheck(*regra, modelo()->valor(indice.row(), indice.column()));
    // No next value from the rule leaves the cell untouched.
    if (!novo) return;
    try {
        // The field name comes from the model's column list at the view's column index.
        modelo()->gravaValor(indice.row(), modelo()->colunas().at(indice.column()).campo, *novo);
    } catch (const std::exception& e) {
        trata(e);
    }
}

void GradeCheck::mousePressEvent(QMouseEvent* evento) {
    GradeDados::mousePressEvent(evento);
    // The base handler runs first so the clicked row is selected; a click outside any cell gives
    // an invalid index, which alterna ignores.
    if (evento->button() == Qt::LeftButton) alterna(indexAt(evento->position().toPoint()));
}

void GradeCheck::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Space && colunaCheck(currentIndex().column())) {
        alterna(currentIndex());
        return;
    }
    GradeDados::keyPressEvent(evento);
}

}  // namespace ui
