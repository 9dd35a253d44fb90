/*
 * Parses six hex digits as 0xRRGGBB and rebuilds the value with red and blue swapped, printed as
 * "$00" followed by six uppercase digits.
 */
#include "app/notacao_cor.h"

namespace app {

std::optional<CorConvertida> converteCorRgb(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() != 6) return std::nullopt;
    bool ok = false;
    const unsigned rgb = t.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // For example, "FF8000" gives r 0xFF, g 0x80 and b 0x00, so bgr is 0x0080FF, which is
    // zero-padded to "$000080FF".
    const unsigned bgr = (b << 16) | (g << 8) | r;
    return CorConvertida{rgb, QStringLiteral("$00") + QStringLiteral("%1").arg(bgr, 6, 16, QChar(u'0')).toUpper()};
}

}  // namespace app
