#include "report_engine/report_colour.h"

namespace report_engine {

QColor colourFromStored(const QString& stored) {
    bool ok = false;
    qlonglong value = stored.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF) return QColor();
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace report_engine
