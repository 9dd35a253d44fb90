/*
 * Runs ReportRunner against different page sinks: a PainterSink for PDF files, preview images and
 * caller-supplied painters, and a sink that discards everything for counting pages. Each call
 * opens a fresh run of the report, so rendering page n lays out every page before it.
 */
#include "report_engine/page_rendering.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include "report_engine/fonts.h"
#include "report_engine/painter_sink.h"
#include "report_engine/report_error.h"
#include "report_engine/report_runner.h"

namespace report_engine {

namespace {

// Accepts every page and keeps wantsMorePages true, so the run covers the whole report and its
// returned count is the total.
class NullSink : public PageSink {
public:
    void beginPage(int, int) override {}
    void placeBand(const PlacedBand&) override {}
    void endPage() override {}
};

}  // namespace

int paintPages(const Report& report, QPainter& painter, const std::function<void()>& newPage, int firstPage,
               int lastPage) {
    ensureReportFonts();
    PainterSink sink(painter, report.layout.fontFamily, newPage, firstPage, lastPage);
    ReportRunner(report, sink).run();
    return sink.pagesDrawn();
}

void exportPdf(const Report& report, const QString& path) {
    ensureReportFonts();
    // Zero margins put the paper's corner at the painter's origin, as PainterSink expects; at 1200
    // dpi one millimetre is about 47.2 device units.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(report.layout.page.orientation);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(1200);
    writer.setTitle(report.layout.title);
    writer.setCreator(QStringLiteral("Sistema Contábil"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(path).absoluteFilePath()));
    // The first page is the one QPainter::begin opened; the lambda is called only before each
    // later drawn page.
    paintPages(report, painter, [&writer] { writer.newPage(); });
    if (!painter.end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(path).absoluteFilePath()));
}

int countPages(const Report& report) {
    NullSink sink;
    return ReportRunner(report, sink).run();
}

QImage renderPageImage(const Report& report, int pageIndex, double dpi) {
    QSizeF mm = report.layout.page.size();
    // Pixels are millimetres ÷ 25.4 × dpi; an A4 portrait page, 210 × 297 mm, at 96 dpi gives 794
    // × 1123.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    // Setting dots per metre makes the image's logical DPI equal `dpi`, which PainterSink reads
    // for its millimetre scale.
    int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // No newPage callback is needed because only one page is drawn.
    paintPages(report, painter, {}, pageIndex, pageIndex);
    return image;
}

}  // namespace report_engine
