/*
 * Holds one chart model and redraws it: mostra replaces the model and limpa empties it, each
 * scheduling a repaint through update(), and paintEvent hands the model to desenhaGrafico.
 */
#pragma once

#include <QWidget>

#include "sqlreports/grafico_sql.h"

namespace sqlreports {

// The "Grafico" tab's drawing surface.
class GraficoWidget : public QWidget {
    Q_OBJECT
public:
    explicit GraficoWidget(QWidget* parent = nullptr) : QWidget(parent) { setMinimumSize(300, 200); }
    void mostra(ModeloGrafico modelo) { modelo_ = std::move(modelo); update(); }
    void limpa() { modelo_ = {}; update(); }
    const ModeloGrafico& modelo() const { return modelo_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ModeloGrafico modelo_;
};

}  // namespace sqlreports
