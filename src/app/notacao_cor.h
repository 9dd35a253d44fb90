#pragma once

#include <QString>
#include <optional>

namespace app {

// The about box's colour converter: six hexadecimal digits in red-green-blue order
// ("1C79B0") give the colour (0xRRGGBB) and its value in the blue-green-red notation the
// company colour columns keep ("$00B0791C"). nullopt when the text is not six hex digits.
struct CorConvertida {
    unsigned rgb = 0;
    QString notacao;
};
std::optional<CorConvertida> converteCorRgb(const QString& texto);

}  // namespace app
