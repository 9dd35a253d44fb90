#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "sqlreports/relatorio_sql.h"

class QPainter;
class QRectF;

namespace sqlreports {

// The chart of a saved report: one series per field row after the first (titled with its
// TITULO, drawn as its GRAFICO asks), one point per result row labelled with the first result
// column's text. A value that is not a number leaves its point out.
struct SerieGrafico {
    enum class Tipo { Linha = 1, Barras = 2, LinhaRapida = 3, Pizza = 4, Area = 0 };
    QString titulo;
    Tipo tipo = Tipo::Area;
    std::vector<double> valores;  // NaN: no point
};

struct ModeloGrafico {
    QString titulo;
    QStringList rotulos;
    std::vector<SerieGrafico> series;
    bool cortado = false;  // more rows than the chart takes
};

inline constexpr int kPontosNoGrafico = 1000;

SerieGrafico::Tipo tipoDoGrafico(int grafico);

// Builds the chart from rows already fetched (at most `limite` of them are taken).
class MontagemGrafico {
public:
    MontagemGrafico(const RelatorioSql& relatorio, const QStringList& campos, int limite = kPontosNoGrafico);
    // Adds a result row; false once the chart is full.
    bool adiciona(const QVariantList& valores);
    const ModeloGrafico& modelo() const { return modelo_; }

private:
    ModeloGrafico modelo_;
    std::vector<int> colunas_;  // result column of each series (-1 when absent)
    int limite_;
};

// Draws the chart with QPainter inside `area` (title, axes, series, legend).
void desenhaGrafico(QPainter& p, const QRectF& area, const ModeloGrafico& modelo);

}  // namespace sqlreports
