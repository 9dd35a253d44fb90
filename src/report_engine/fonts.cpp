/*
 * Sets up report fonts and measures text in millimetres. Every measurement goes through a 1x1
 * image set to 1200 dpi, so sizes do not depend on the screen or printer in use. Pixel results
 * from that image are converted with 25.4 / 1200 mm per pixel.
 */
#include "report_engine/fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <mutex>

namespace report_engine {

namespace {

constexpr double kReferenceDpi = 1200.0;

const QImage& referenceDevice() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // 1200 / 0.0254 is about 47244.09, which rounds to 47244 dots per metre on both axes.
        int dpm = static_cast<int>(kReferenceDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

}  // namespace

void ensureReportFonts() {
    static std::once_flag once;
    // call_once makes every later call a no-op. Font files that are not present are skipped
    // without error.
    std::call_once(once, [] {
        const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                               "DejaVuSans-BoldOblique.ttf"};
        for (const char* f : files) {
            QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(f);
            if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
        }
    });
}

QFont fontFor(const FontSpec& spec, const QString& defaultFamily) {
    QFont font(spec.family.isEmpty() ? defaultFamily : spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setKerning(false);  // the same advances on screen, paper and PDF
    return font;
}

double textWidthMm(const QString& text, const QFont& font) {
    QFontMetricsF metrics(font, &referenceDevice());
    // For example, an advance of 1200 reference pixels is 25.4 mm.
    return metrics.horizontalAdvance(text) * 25.4 / kReferenceDpi;
}

double wrappedTextHeightMm(const QString& text, const QFont& font, double widthMm) {
    QFontMetricsF metrics(font, &referenceDevice());
    double widthPx = widthMm * kReferenceDpi / 25.4;
    // The 1e9 height leaves the rectangle effectively unbounded, so only the width decides where
    // lines wrap.
    QRectF r = metrics.boundingRect(QRectF(0, 0, widthPx, 1e9), Qt::TextWordWrap, text);
    return r.height() * 25.4 / kReferenceDpi;
}

void useOffscreenPlatformWithoutDisplay() {
    // The offscreen platform is chosen only when QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are
    // all empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace report_engine
