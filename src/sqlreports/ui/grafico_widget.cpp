/*
 * Paints the held chart model across the widget's whole rectangle on every repaint.
 */
#include "sqlreports/ui/grafico_widget.h"

#include <QPainter>

namespace sqlreports {

void GraficoWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    desenhaGrafico(p, QRectF(rect()), modelo_);
}

}  // namespace sqlreports
