#pragma once

#include <QColor>
#include <QString>

namespace report_engine {

// Colours are stored the Windows way: a decimal number whose low byte is red, then green,
// then blue ("16773081" is red 217, green 239, blue 255). Empty or unreadable text gives an
// invalid colour (no colour).
QColor colourFromStored(const QString& stored);

}  // namespace report_engine
