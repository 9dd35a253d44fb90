/*
 * Builds and paints the chart of a saved report. MontagemGrafico matches each field row after the
 * first to a result column by name; adiciona then turns each fetched row into one label plus one
 * value per series, up to the limit. desenhaGrafico paints the resulting ModeloGrafico with
 * QPainter. It hands the whole area to desenhaPizza when any series asks for a pie; otherwise it
 * draws title, legend, axes, bars, areas and lines on one shared vertical scale. Colours come from
 * corDaSerie by series index, or by slice index in the pie.
 */
#include "sqlreports/grafico_sql.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "sqlreports/formato_campo.h"

namespace sqlreports {

// GRAFICO codes 1 to 4 pick their type; any other value, including 0 or a negative one, draws an
// area.
SerieGrafico::Tipo tipoDoGrafico(int grafico) {
    switch (grafico) {
    case 1: return SerieGrafico::Tipo::Linha;
    case 2: return SerieGrafico::Tipo::Barras;
    case 3: return SerieGrafico::Tipo::LinhaRapida;
    case 4: return SerieGrafico::Tipo::Pizza;
    default: return SerieGrafico::Tipo::Area;
    }
}

// Field row 0 is skipped: the labels always come from result column 0 in adiciona, whatever that
// field row names. Series i belongs to field row i + 1, and colunas_ stays index-aligned with
// series.
MontagemGrafico::MontagemGrafico(const RelatorioSql& relatorio, const QStringList& campos, int limite) : limite_(limite) {
    modelo_.titulo = relatorio.relatorio.trimmed();
    for (size_t i = 1; i < relatorio.campos.size(); ++i) {
        const CampoRelatorio& c = relatorio.campos[i];
        SerieGrafico s;
        s.titulo = c.titulo.isEmpty() ? c.campo : c.titulo;
        s.tipo = tipoDoGrafico(c.grafico);
        modelo_.series.push_back(s);
        int coluna = -1;
        for (int k = 0; k < campos.size(); ++k)
            if (campos.at(k).compare(c.campo.trimmed(), Qt::CaseInsensitive) == 0) coluna = k;
        colunas_.push_back(coluna);
    }
}

bool MontagemGrafico::adiciona(const QVariantList& valores) {
    // Once limite rows are taken, each further row is refused and marks the chart cut: with the
    // default 1000, the 1001st row sets cortado.
    if (modelo_.rotulos.size() >= limite_) {
        modelo_.cortado = true;
        return false;
    }
    modelo_.rotulos << formataValor(valores.value(0), {});
    for (size_t i = 0; i < modelo_.series.size(); ++i) {
        const QVariant v = colunas_[i] >= 0 ? valores.value(colunas_[i]) : QVariant();
        bool ok = valorNumerico(v);
        double x = ok ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
        // Text values are parsed too, with ',' read as the decimal point: " 12,5 " gives 12.5,
        // while "1.234,5" becomes "1.234.5", fails and leaves NaN.
        if (!ok && v.typeId() == QMetaType::QString) {
            x = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
            if (!ok) x = std::numeric_limits<double>::quiet_NaN();
        }
        modelo_.series[i].valores.push_back(x);
    }
    return true;
}

namespace grafico_sql_impl {

// Eight colours repeat in a cycle, so series 8 takes the same colour as series 0.
QColor corDaSerie(int i) {
    static const QColor cores[] = {QColor(0x1C, 0x79, 0xB0), QColor(0xE0, 0x6C, 0x1F), QColor(0x3A, 0x9D, 0x3A),
                                   QColor(0xC0, 0x39, 0x2B), QColor(0x8E, 0x44, 0xAD), QColor(0x7F, 0x8C, 0x8D),
                                   QColor(0xD4, 0xAC, 0x0D), QColor(0x16, 0xA0, 0x85)};
    return cores[i % 8];
}

// Values within 1e-9 of a whole number print without decimals: 3.0 gives "3" and 2.5 gives "2,50".
QString rotuloValor(double v) { return formataNumero(v, std::abs(v - std::round(v)) < 1e-9 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00")); }

// Only finite positive values make slices; the others get neither a slice nor a legend line, and y
// moves down only for drawn slices. Angles are in sixteenths of a degree, starting at the top
// (90°), and negative spans run clockwise. With values 30 and 10, the total is 40 and the first
// slice spans -270°, which is -4320 in sixteenths.
void desenhaPizza(QPainter& p, const QRectF& area, const ModeloGrafico& m, const SerieGrafico& s) {
    double total = 0;
    for (double v : s.valores)
        if (std::isfinite(v) && v > 0) total += v;
    const double lado = std::min(area.width() * 0.6, area.height());
    const QRectF circulo(area.left() + 10, area.center().y() - lado / 2, lado, lado);
    // When nothing is positive, nothing is drawn, though the circle has already been measured.
    if (total <= 0) return;
    double inicio = 90 * 16;
    QFontMetricsF fm(p.font());
    double y = area.top();
    for (size_t i = 0; i < s.valores.size(); ++i) {
        const double v = s.valores[i];
        if (!std::isfinite(v) || v <= 0) continue;
        const double arco = -v / total * 360 * 16;
        p.setBrush(corDaSerie(int(i)));
        p.setPen(QPen(Qt::white, 1));
        p.drawPie(circulo, int(inicio), int(arco));
        inicio += arco;
        // Legend beside the pie: label, value and share.
        const QRectF caixa(circulo.right() + 20, y, 10, 10);
        // Legend lines that would pass the area's bottom are left out; their slices are still
        // drawn.
        if (caixa.bottom() < area.bottom()) {
            p.fillRect(caixa, corDaSerie(int(i)));
            p.setPen(Qt::black);
            p.drawText(QPointF(caixa.right() + 6, caixa.bottom()),
                       m.rotulos.value(int(i)) + QStringLiteral(" — ") + rotuloValor(v) +
                           QStringLiteral(" (%1%)").arg(formataNumero(v / total * 100, QStringLiteral("0.0"))));
        }
        y += fm.height() + 2;
    }
}

}  // namespace grafico_sql_impl

void desenhaGrafico(QPainter& p, const QRectF& area, const ModeloGrafico& m) {
    using namespace grafico_sql_impl;
    // Every return below is paired with restore(), so the caller's painter state comes back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    QFont fonte = p.font();
    fonte.setPointSizeF(9);
    p.setFont(fonte);
    QFontMetricsF fm(fonte);
    QFont fTitulo = fonte;
    fTitulo.setBold(true);
    fTitulo.setPointSizeF(11);
    p.setFont(fTitulo);
    const double alturaTitulo = QFontMetricsF(fTitulo).height() + 8;
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top() + 4, area.width(), alturaTitulo), Qt::AlignHCenter | Qt::AlignTop, m.titulo);
    p.setFont(fonte);

    // Legend: one line per series at the top right.
    QRectF util = area.adjusted(10, alturaTitulo + 4, -10, -10);
    // The first pie series takes the whole chart; the other series are then not drawn at all.
    const SerieGrafico* pizza = nullptr;
    for (const auto& s : m.series)
        if (s.tipo == SerieGrafico::Tipo::Pizza) { pizza = &s; break; }
    if (pizza) {
        desenhaPizza(p, util, m, *pizza);
        p.restore();
        return;
    }
    double larguraLegenda = 0;
    // The legend's width fits the longest title plus room for its colour swatch.
    for (const auto& s : m.series) larguraLegenda = std::max(larguraLegenda, fm.horizontalAdvance(s.titulo) + 24);
    const QRectF legenda(util.right() - larguraLegenda, util.top(), larguraLegenda, (fm.height() + 4) * double(m.series.size()));
    for (size_t i = 0; i < m.series.size(); ++i) {
        const double y = legenda.top() + double(i) * (fm.height() + 4);
        p.fillRect(QRectF(legenda.left(), y + 3, 12, fm.height() - 6), corDaSerie(int(i)));
        p.setPen(Qt::black);
        p.drawText(QPointF(legenda.left() + 18, y + fm.ascent()), m.series[i].titulo);
    }
    util.setRight(legenda.left() - 10);

    // Minimum and maximum start at 0, so the scale always includes zero: values 5 to 20 give 0 to
    // 20.
    double minimo = 0, maximo = 0;
    for (const auto& s : m.series)
        for (double v : s.valores)
            if (std::isfinite(v)) { minimo = std::min(minimo, v); maximo = std::max(maximo, v); }
    // Equal bounds, as with no values or all zeros, become 0 to 1 so that yDe never divides by
    // zero.
    if (maximo == minimo) maximo = minimo + 1;
    const double margemEsq = fm.horizontalAdvance(rotuloValor(maximo)) + 12;
    const QRectF plot(util.left() + margemEsq, util.top() + 4, util.width() - margemEsq, util.height() - fm.height() - 12);
    auto yDe = [&](double v) { return plot.bottom() - (v - minimo) / (maximo - minimo) * plot.height(); };

    // Axes and grid.
    p.setPen(QPen(QColor(220, 220, 220), 1));
    // Six grid lines sit at fifths of the range, each labelled at the left.
    for (int k = 0; k <= 5; ++k) {
        const double v = minimo + (maximo - minimo) * k / 5.0;
        const double y = yDe(v);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(util.left(), y - fm.height() / 2, margemEsq - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   rotuloValor(v));
        p.setPen(QPen(QColor(220, 220, 220), 1));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // One slot per label; series values beyond the label count are ignored, and with no rows only
    // the axes are drawn.
    const int n = int(m.rotulos.size());
    if (n == 0) { p.restore(); return; }
    const double passo = plot.width() / n;
    auto xDe = [&](int i) { return plot.left() + passo * (i + 0.5); };
    // Labels are written every passoRotulo slots so each gets about the width of eight 'M's: if a
    // slot is 20 px and that width is 70 px, every 4th slot is labelled.
    const int passoRotulo = std::max(1, int(std::ceil(fm.horizontalAdvance(QStringLiteral("MMMMMMMM")) / passo)));
    for (int i = 0; i < n; i += passoRotulo)
        p.drawText(QRectF(xDe(i) - passo * passoRotulo / 2, plot.bottom() + 4, passo * passoRotulo, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(m.rotulos.at(i), Qt::ElideRight, passo * passoRotulo));

    int barras = 0;
    for (const auto& s : m.series)
        if (s.tipo == SerieGrafico::Tipo::Barras) ++barras;
    int barra = 0;
    // Bars and filled areas grow from the line of value 0.
    const double zero = yDe(std::clamp(0.0, minimo, maximo));
    for (size_t si = 0; si < m.series.size(); ++si) {
        const SerieGrafico& s = m.series[si];
        const QColor cor = corDaSerie(int(si));
        if (s.tipo == SerieGrafico::Tipo::Barras) {
            // Bar series share 80% of each slot side by side in series order: with 2 bar series
            // and a 50 px slot, each bar is 20 px wide, the first at offset 5 and the second at
            // offset 25.
            const double largura = passo * 0.8 / barras;
            for (int i = 0; i < n && i < int(s.valores.size()); ++i) {
                if (!std::isfinite(s.valores[size_t(i)])) continue;
                const double x = plot.left() + passo * i + passo * 0.1 + largura * barra;
                const double y = yDe(s.valores[size_t(i)]);
                p.fillRect(QRectF(x, std::min(y, zero), largura, std::abs(zero - y)), cor);
            }
            ++barra;
            continue;
        }
        QPainterPath linha;
        QPolygonF area;
        // NaN points are skipped, and the line joins the points on either side of the gap instead
        // of breaking.
        bool aberto = false;
        for (int i = 0; i < n && i < int(s.valores.size()); ++i) {
            const double v = s.valores[size_t(i)];
            if (!std::isfinite(v)) continue;
            const QPointF ponto(xDe(i), yDe(v));
            // The area polygon starts on the baseline under the first point; it is closed under
            // the last point before filling.
            if (!aberto) { linha.moveTo(ponto); area << QPointF(ponto.x(), zero); aberto = true; }
            else linha.lineTo(ponto);
            area << ponto;
        }
        if (!aberto) continue;
        if (s.tipo == SerieGrafico::Tipo::Area) {
            area << QPointF(area.back().x(), zero);
            QColor preenche = cor;
            preenche.setAlpha(110);
            p.setPen(Qt::NoPen);
            p.setBrush(preenche);
            p.drawPolygon(area);
        }
        p.setBrush(Qt::NoBrush);
        // LinhaRapida draws a 1 px line with no markers; Linha draws 2 px with diamonds and value
        // boxes.
        p.setPen(QPen(cor, s.tipo == SerieGrafico::Tipo::LinhaRapida ? 1 : 2));
        p.drawPath(linha);
        if (s.tipo == SerieGrafico::Tipo::Linha) {
            // Diamond points with their values above them.
            for (int i = 0; i < n && i < int(s.valores.size()); ++i) {
                const double v = s.valores[size_t(i)];
                if (!std::isfinite(v)) continue;
                const QPointF c(xDe(i), yDe(v));
                QPolygonF losango;
                losango << QPointF(c.x(), c.y() - 5) << QPointF(c.x() + 5, c.y()) << QPointF(c.x(), c.y() + 5)
                        << QPointF(c.x() - 5, c.y());
                p.setBrush(cor);
                p.setPen(QPen(Qt::black, 0.5));
                p.drawPolygon(losango);
                const QString marca = rotuloValor(v);
                const QRectF caixa(c.x() - fm.horizontalAdvance(marca) / 2 - 3, c.y() - 8 - fm.height(),
                                   fm.horizontalAdvance(marca) + 6, fm.height());
                p.setBrush(QColor(255, 255, 225));
                p.drawRect(caixa);
                p.setPen(Qt::black);
                p.drawText(caixa, Qt::AlignCenter, marca);
            }
        }
    }
    // cortado is set by adiciona at the row limit; the note prints the kPontosNoGrafico constant
    // as the count.
    if (m.cortado) {
        p.setPen(Qt::darkRed);
        p.drawText(QRectF(area.left() + 4, area.bottom() - fm.height() - 2, area.width(), fm.height()), Qt::AlignLeft,
                   QStringLiteral("O gráfico mostra as primeiras %1 linhas do resultado.").arg(kPontosNoGrafico));
    }
    p.restore();
}

}  // namespace sqlreports
