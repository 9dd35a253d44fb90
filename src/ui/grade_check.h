#pragma once

#include <QHash>

#include "ui/regra_check_grid.h"
#include "ui/grade_dados.h"

namespace ui {

// The data grid with check-box columns (TCheckDBGrid): a check column draws a box ticked by
// the column's checked values; a click on it or the space bar toggles the value and writes
// it at once.
class GradeCheck : public GradeDados {
    Q_OBJECT
public:
    GradeCheck(const data::CoresInterface& cores, QWidget* parent = nullptr);

    void defineColunaCheck(int coluna, const ui::ColunaCheck& regra);
    const ui::ColunaCheck* colunaCheck(int coluna) const;
    bool marcada(int linha, int coluna) const;
    // Toggles the cell and writes it (what a click or the space bar does).
    void alterna(const QModelIndex& indice);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QHash<int, ui::ColunaCheck> colunasCheck_;
};

}  // namespace ui
