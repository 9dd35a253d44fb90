/*
 * Trims the stored text, parses it as a number and passes it through data::trocaAzulVermelho;
 * anything not a number within 0..0xFFFFFF gives an invalid QColor.
 */
#include "report_engine/report_colour.h"

#include "data/session/cores_empresa.h"

namespace report_engine {

QColor colourFromStored(const QString& stored) {
    bool ok = false;
    qlonglong value = stored.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF) return QColor();
    return QColor::fromRgb(data::trocaAzulVermelho(static_cast<quint32>(value)));
}

}  // namespace report_engine
