#pragma once

#include <QFont>
#include <QString>

#include "report_engine/element.h"

namespace report_engine {

// Makes the report fonts (DejaVu Sans, shipped with fonts-dejavu-core) known to Qt, once.
// Needs a QGuiApplication.
void ensureReportFonts();

QFont fontFor(const FontSpec& spec, const QString& defaultFamily);

// Text sizes in millimetres, measured on a fixed 1200 dpi reference so that every output
// paginates alike.
double textWidthMm(const QString& text, const QFont& font);
double wrappedTextHeightMm(const QString& text, const QFont& font, double widthMm);

// Sets the offscreen platform when no display is available, for command-line rendering.
// Call before constructing the QGuiApplication.
void useOffscreenPlatformWithoutDisplay();

}  // namespace report_engine
