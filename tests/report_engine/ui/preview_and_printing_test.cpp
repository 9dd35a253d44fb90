/*
 * Tests the on-screen preview and printing of the sample ledger. The preview tests need a
 * QApplication and skip without one. They check page navigation, zoom and saving to PDF, and that
 * the ScreenOnly output mode disables both printing and saving. The printing test sends the report
 * to a PDF-format QPrinter, once in full and once for a page range, and reads each result back
 * with pdftotext.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include "report_engine/page_rendering.h"
#include "report_engine/ui/report_preview.h"
#include "report_engine/ui/report_printing.h"
#include "../sample_report.h"

using namespace report_engine;

namespace {

// Extracts layout-preserving text from a PDF, waiting up to 60 seconds. An absent tool leaves an
// empty string.
QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ReportPreview, NavigatesZoomsAndSavesWithoutCountingTwice) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs QApplication";
    SampleReport sample;
    sample.linesPerAccount = 60;
    Report r = sample.build();
    ReportPreview preview(r, PreviewOutput::Allowed);
    // The preview must lay out the same number of pages as countPages gives for the same report.
    EXPECT_EQ(preview.pageCount(), countPages(r));
    EXPECT_GE(preview.pageCount(), 3);

    auto* view = preview.findChild<QScrollArea*>()->widget();
    QSize size100 = view->size();
    preview.showPage(preview.pageCount() - 1);
    EXPECT_EQ(preview.currentPage(), preview.pageCount() - 1);
    // An out-of-range page request is clamped to the last page.
    preview.showPage(1000);
    EXPECT_EQ(preview.currentPage(), preview.pageCount() - 1);
    preview.setZoom(2.0);
    // Zoom scales the page widget, and the 2-pixel tolerance allows for rounding.
    EXPECT_NEAR(view->width(), size100.width() * 2, 2);

    // Saving after previewing several pages gives the totals once.
    QTemporaryDir dir;
    // The saved PDF must hold the grand debit total and a single Total Geral line, even though the
    // preview has already paged through the report.
    ASSERT_TRUE(preview.saveTo(dir.filePath("visto.pdf")));
    QString text = pdfText(dir.filePath("visto.pdf"));
    money::Money debit;
    for (int a = 1; a <= sample.accounts; ++a) debit += sample.accountDebit(a);
    EXPECT_TRUE(text.contains(debit.format())) << debit.format().toStdString();
    EXPECT_EQ(text.count("Total Geral"), 1);

    // CONTABIL_CAPTURAS=<folder> keeps a picture of the preview, to look at by eye.
    const QString capturas = qEnvironmentVariable("CONTABIL_CAPTURAS");
    // The picture is written only when the variable is set, and nothing is asserted about it.
    if (!capturas.isEmpty()) {
        preview.showPage(0);
        preview.setZoom(1.0);
        preview.resize(900, 1100);
        preview.show();
        preview.grab().save(capturas + "/preview.png");
    }
}

// Without the print right the report stays on the screen: neither printed nor saved.
TEST(ReportPreview, WithoutThePrintRightNothingLeavesTheScreen) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs QApplication";
    SampleReport sample;
    Report r = sample.build();
    QTemporaryDir dir;
    // For each mode, the test checks both toolbar buttons by object name, the return value of
    // saveTo and whether the file appears.
    for (PreviewOutput output : {PreviewOutput::Allowed, PreviewOutput::ScreenOnly}) {
        ReportPreview preview(r, output);
        const bool allowed = output == PreviewOutput::Allowed;
        EXPECT_EQ(preview.findChild<QToolButton*>("previewPrint")->isEnabled(), allowed);
        EXPECT_EQ(preview.findChild<QToolButton*>("previewSave")->isEnabled(), allowed);
        const QString path = dir.filePath(allowed ? "permitido.pdf" : "recusado.pdf");
        EXPECT_EQ(preview.saveTo(path), allowed);
        EXPECT_EQ(QFile::exists(path), allowed);
    }
}

TEST(ReportPrinting, PrintsEveryPageOrTheChosenRangeOnAPrinter) {
    SampleReport sample;
    sample.linesPerAccount = 60;
    Report r = sample.build();
    QTemporaryDir dir;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impresso.pdf"));
    // Full-page mode draws from the paper's corner, so the report's own margins decide where
    // content sits.
    printer.setFullPage(true);
    ASSERT_TRUE(printReport(r, printer));
    QStringList pages = pdfText(dir.filePath("impresso.pdf")).split(u'\f', Qt::SkipEmptyParts);
    pages.removeIf([](const QString& p) { return p.trimmed().isEmpty(); });
    // The printed PDF must have one page per report page.
    EXPECT_EQ(pages.size(), countPages(r));

    QPrinter range(QPrinter::HighResolution);
    range.setOutputFormat(QPrinter::PdfFormat);
    range.setOutputFileName(dir.filePath("pagina2.pdf"));
    range.setFullPage(true);
    range.setPrintRange(QPrinter::PageRange);
    // Printer pages count from 1, so page 2 is the report's second page, numbered 43 from the
    // start page of 42.
    range.setFromTo(2, 2);
    ASSERT_TRUE(printReport(r, range));
    QString text = pdfText(dir.filePath("pagina2.pdf"));
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s*43\\b")));
    EXPECT_FALSE(text.contains(QRegularExpression("Página:\\s*42\\b")));
}
