/*
 * Prints a report on a QPrinter. prepare sets a full-page A4 layout in the report's orientation
 * and the document name. printReport turns the printer's page range into 0-based indices and
 * paints those pages with paintPages, starting a printer page between them. printReportWithDialog
 * applies prepare before and again after the dialog, so the size and orientation set there win
 * over the ones picked in the dialog.
 */
#include "report_engine/ui/report_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <limits>

#include "report_engine/page_rendering.h"

namespace report_engine {

namespace {

void prepare(const Report& report, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(report.layout.page.orientation);
    printer.setDocName(report.layout.title);
}

}  // namespace

bool printReport(const Report& report, QPrinter& printer) {
    int first = 0;
    int last = std::numeric_limits<int>::max();
    // fromPage and toPage are 1-based. Example: pages 2 to 4 give indices 1 to 3, and toPage 0
    // leaves the end open. With no range, every page prints.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = printer.toPage() > 0 ? printer.toPage() - 1 : last;
    }
    QPainter painter;
    // Fails when the painter cannot start on the printer.
    if (!painter.begin(&printer)) return false;
    paintPages(report, painter, [&printer] { printer.newPage(); }, first, last);
    return painter.end();
}

bool printReportWithDialog(const Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    prepare(report, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    prepare(report, printer);
    return printReport(report, printer);
}

}  // namespace report_engine
