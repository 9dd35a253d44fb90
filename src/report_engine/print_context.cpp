/*
 * Lets a before-print hook find an element of its band copy by name, ignoring case, and replace it
 * with literal text; the first match wins, unknown names do nothing.
 */
#include "report_engine/print_context.h"

namespace report_engine {

Element* BandPrint::element(const QString& name) {
    for (Element& e : elements)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

void BandPrint::setText(const QString& elementName, const QString& text) {
    if (Element* e = element(elementName)) {
        e->kind = Element::Kind::Text;
        e->text = text;
    }
}

}  // namespace report_engine
