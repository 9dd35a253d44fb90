/*
 * Factory functions that each fill one Element of a given kind, leaving the other members at their
 * defaults.
 */
#include "report_engine/element.h"

namespace report_engine {

Element Element::label(const QRectF& rect, const QString& text) {
    Element e;
    e.kind = Kind::Text;
    e.rect = rect;
    e.text = text;
    return e;
}

Element Element::fieldOf(const QRectF& rect, const QString& field, ValueFormat format) {
    Element e;
    // The looked-up name goes into both field and name, so a before-print hook can find the
    // element by its field name.
    e.kind = Kind::Field;
    e.rect = rect;
    e.field = field;
    e.name = field;
    e.format = format;
    return e;
}

Element Element::parameter(const QRectF& rect, const QString& name, ValueFormat format) {
    Element e;
    // A parameter stores its name in field as well, the member used to look it up.
    e.kind = Kind::Parameter;
    e.rect = rect;
    e.field = name;
    e.name = name;
    e.format = format;
    return e;
}

Element Element::computed(const QRectF& rect, Expression expression, ValueFormat format) {
    Element e;
    e.kind = Kind::Expression;
    e.rect = rect;
    e.expression = std::move(expression);
    e.format = format;
    return e;
}

Element Element::pageNumber(const QRectF& rect) {
    Element e;
    e.kind = Kind::PageNumber;
    e.rect = rect;
    // The page number is named "PAGINA" and prints as an integer.
    e.name = QStringLiteral("PAGINA");
    e.format = ValueFormat::Integer;
    return e;
}

Element Element::picture(const QRectF& rect, const QImage& image) {
    Element e;
    e.kind = Kind::Image;
    e.rect = rect;
    e.image = image;
    return e;
}

Element Element::box(const QRectF& rect, const Frame& frame, const QColor& fill) {
    Element e;
    e.kind = Kind::Shape;
    e.rect = rect;
    e.frame = frame;
    e.background = fill;
    return e;
}

// A horizontal line is a Shape exactly as tall as its thickness, with no fill. Its frame draws
// only the top side, at that same thickness.
Element Element::hline(double x, double y, double width, double thickness) {
    Frame f;
    f.sides = TopSide;
    f.width = thickness;
    return box(QRectF(x, y, width, thickness), f);
}

}  // namespace report_engine
