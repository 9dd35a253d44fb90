/*
 * Helpers for the book reports' header lines: faixaPeriodo builds the band showing the start date,
 * end date and centre text, and titulo builds a bold column caption that can be right-aligned.
 */
#include "reports/faixas_livros.h"

namespace reports {

using namespace report_engine;

// The centre label takes the width left after x 110.
Band faixaPeriodo(double largura, const QDate& de, const QDate& ate, const QString& centros) {
    Band b(BandKind::Child, 5.5, QStringLiteral("Periodo"));
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    b.add(Element::label(QRectF(0, 0.5, 20, 4), QStringLiteral("Data Inicial:")).bold().size(8));
    b.add(Element::label(QRectF(20, 0.5, 20, 4), de.toString(fmt)).size(8).named(QStringLiteral("DATAINICIAL")));
    b.add(Element::label(QRectF(42, 0.5, 18, 4), QStringLiteral("Data Final:")).bold().size(8));
    b.add(Element::label(QRectF(60, 0.5, 20, 4), ate.toString(fmt)).size(8).named(QStringLiteral("DATAFINAL")));
    b.add(Element::label(QRectF(82, 0.5, 27, 4), QStringLiteral("Centro de Custo:")).bold().size(8));
    b.add(Element::label(QRectF(110, 0.5, largura - 110, 4), centros).size(8).named(QStringLiteral("CENTROS")));
    return b;
}

// All captions sit at y 1 in 7.5 bold; direita only changes alignment.
Element titulo(double x, double largura, const QString& texto, bool direita) {
    Element e = Element::label(QRectF(x, 1, largura, 4), texto).bold().size(7.5);
    if (direita) e.right();
    return e;
}

}  // namespace reports
