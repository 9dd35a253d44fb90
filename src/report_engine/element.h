#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>

namespace report_engine {

class PrintContext;

// How a value prints. Auto picks by the value's type: Money "#,##0.00", dates
// "dd/mm/yyyy", integers as digits, text as is.
enum class ValueFormat {
    Auto,
    Text,
    Integer,
    Money,    // "#,##0.00" in the Brazilian form: 1.234,56
    MoneyDC,  // unsigned amount + "D" (debit, positive) or "C" (credit, negative); zero bare
    Date,     // dd/mm/yyyy
    DateTime, // dd/mm/yyyy hh:mm:ss
    Time,     // hh:mm:ss
};

struct FontSpec {
    QString family;  // empty: the report's default family
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum FrameSide { NoSide = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

struct Frame {
    int sides = NoSide;
    double width = 0.2;  // millimetres
    QColor colour = Qt::black;
};

// A fixed-position item of a band. Geometry is in millimetres from the band's top-left
// corner. What it shows depends on its kind: a fixed text, a field of the current record,
// a report parameter, a computed expression, the page number, an image or a plain shape.
struct Element {
    enum class Kind { Text, Field, Parameter, Expression, PageNumber, Image, Shape };
    using Expression = std::function<QVariant(const PrintContext&)>;

    Kind kind = Kind::Text;
    QString name;        // lets a before-print hook find the element
    QRectF rect;
    QString text;        // the fixed text; for the other kinds, printed before the value
    QString field;       // Field / Parameter: the name looked up
    Expression expression;
    ValueFormat format = ValueFormat::Auto;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor colour = Qt::black;
    QColor background;   // invalid: transparent
    Frame frame;
    bool wordWrap = false;  // a word-wrapped element may stretch its band (Band::autoStretch)
    bool visible = true;
    QImage image;

    static Element label(const QRectF& rect, const QString& text);
    static Element fieldOf(const QRectF& rect, const QString& field, ValueFormat format = ValueFormat::Auto);
    static Element parameter(const QRectF& rect, const QString& name, ValueFormat format = ValueFormat::Auto);
    static Element computed(const QRectF& rect, Expression expression, ValueFormat format = ValueFormat::Auto);
    static Element pageNumber(const QRectF& rect);
    static Element picture(const QRectF& rect, const QImage& image);
    static Element box(const QRectF& rect, const Frame& frame, const QColor& fill = QColor());
    static Element hline(double x, double y, double width, double thickness = 0.2);

    // Fluent setters for layouts written in code.
    Element& named(const QString& n) { name = n; return *this; }
    Element& bold(bool on = true) { font.bold = on; return *this; }
    Element& italic(bool on = true) { font.italic = on; return *this; }
    Element& size(double points) { font.pointSize = points; return *this; }
    Element& align(Qt::Alignment a) { alignment = a; return *this; }
    Element& right() { alignment = Qt::AlignRight | Qt::AlignVCenter; return *this; }
    Element& centre() { alignment = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
    Element& textColour(const QColor& c) { colour = c; return *this; }
    Element& fill(const QColor& c) { background = c; return *this; }
    Element& framed(int sides, double width = 0.2) { frame.sides = sides; frame.width = width; return *this; }
    Element& wrap(bool on = true) { wordWrap = on; return *this; }
    Element& prefixed(const QString& p) { text = p; return *this; }
};

}  // namespace report_engine
