/*
 * Exports the sample ledger to PDF, XLSX and RTF in a temporary folder and checks the files with
 * command-line tools: pdftotext, pdffonts and pdfinfo for PDF, unzip for the XLSX parts, and a
 * plain read for RTF. Each test builds a SampleReport, adjusts its size or orientation, calls
 * exportReport and then searches the tool output with fixed strings and regular expressions. The
 * last test checks that exportReport throws ReportError for an unknown extension and for a folder
 * that does not exist.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "report_engine/report_error.h"
#include "report_engine/report_export.h"
#include "report_engine/rtf_sink.h"
#include "sample_report.h"

using namespace report_engine;

namespace {

// Runs a tool, waits up to 60 seconds and returns its standard output decoded as UTF-8. If the
// tool is absent or produces nothing, the result is an empty string, and the later assertions fail
// on that.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets its own temporary directory, which is removed with the fixture, so file names may
// repeat across tests.
class FileOutputs : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileOutputs, PdfKeepsSelectableTextOnEveryPageWithFontsEmbedded) {
    SampleReport sample;
    sample.accounts = 3;
    sample.linesPerAccount = 60;
    exportReport(sample.build(), path("razao.pdf"));

    QString text = run("pdftotext", {"-layout", path("razao.pdf"), "-"});
    // pdftotext ends each page with a form feed. Blank chunks, such as the one after the last
    // feed, are dropped so that the list holds only printed pages.
    QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    pages.removeIf([](const QString& p) { return p.trimmed().isEmpty(); });
    // Three accounts of 60 lines must spill onto at least four pages, so the per-page checks below
    // run on several pages.
    ASSERT_GE(pages.size(), 4);
    for (int i = 0; i < pages.size(); ++i) {
        for (const char* expected : {"Empresa Modelo Ltda", "Endereço:", "Rua das Flores, 100", "Cidade..:",
                                     "CNPJ:", "12.345.678/0001-90", "Telefone:", "E-mail..:", "Livro Razão",
                                     "Horário: 14:30:05", "Data: 13/12/2026", "Orvex", "Maria Operadora",
                                     "ListaRazao"})
            EXPECT_TRUE(pages[i].contains(QString::fromUtf8(expected))) << "page " << i << ": " << expected;
        // Pages are numbered from the sample's start page of 42, so the i-th extracted page must
        // read 42 + i. The \b stops 42 from also matching 420.
        QRegularExpression number(QStringLiteral("Página:\\s*%1\\b").arg(42 + i));
        EXPECT_TRUE(number.match(pages[i]).hasMatch()) << "page " << i;
    }

    // Every posting line must appear exactly once in the whole text. This catches rows that are
    // lost and rows that are repeated across a page break.
    for (int a = 1; a <= sample.accounts; ++a) {
        for (int l = 1; l <= sample.linesPerAccount; ++l)
            EXPECT_EQ(text.count(SampleReport::history(a, l)), 1) << a << "/" << l;
        // The account total line must show the summed debit and credit in money format. Escaping
        // keeps the dots and commas in the amounts literal in the pattern.
        QRegularExpression total(QStringLiteral("Total da Conta\\s+%1\\s+%2")
                                     .arg(QRegularExpression::escape(sample.accountDebit(a).format()),
                                          QRegularExpression::escape(sample.accountCredit(a).format())));
        EXPECT_TRUE(total.match(text).hasMatch()) << "account " << a;
    }

    QString fonts = run("pdffonts", {path("razao.pdf")});
    EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.toStdString();
    // mid(2) skips the two header lines of the pdffonts table. In each font row, the pattern
    // requires the emb and uni columns to read yes, while sub may read either yes or no.
    for (const QString& line : fonts.split(u'\n').mid(2))
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QRegularExpression(" yes +(yes|no) +yes "))) << line.toStdString();
        }
}

TEST_F(FileOutputs, PdfPageSizeFollowsTheOrientation) {
    SampleReport sample;
    sample.orientation = QPageLayout::Landscape;
    exportReport(sample.build(), path("paisagem.pdf"));
    QString info = run("pdfinfo", {path("paisagem.pdf")});
    // A4 landscape is about 841.89 by 595 points, so the width may print as 841 or 842 depending
    // on rounding.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595"))) << info.toStdString();
}

TEST_F(FileOutputs, XlsxHasNumbersInNumberCellsAndDatesAsDates) {
    SampleReport sample;
    sample.accounts = 2;
    sample.linesPerAccount = 30;
    exportReport(sample.build(), path("razao.xlsx"));
    // unzip -p writes a single part of the XLSX archive to standard output, which gives the raw
    // sheet and style XML to search.
    QString sheet = run("unzip", {"-p", path("razao.xlsx"), "xl/worksheets/sheet1.xml"});
    QString styles = run("unzip", {"-p", path("razao.xlsx"), "xl/styles.xml"});
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    EXPECT_TRUE(styles.contains("formatCode=\"dd/mm/yyyy\""));

    // Line 1 of account 1 is a debit of 1.010,01: a numeric cell, not text.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"D\\d+\" s=\"\\d+\"><v>1010.01</v></c>"))) << sheet.left(3000).toStdString();
    // 02/01/2024 is the serial 45293.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"B\\d+\" s=\"\\d+\"><v>45293</v></c>")));
    // The running balance keeps its D/C letter through the number format, not as text:
    // after line 2 of account 1 it is 1.010,01 - 706,66 = 303,35 debit.
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00&quot;D&quot;;#,##0.00&quot;C&quot;;#,##0.00\""))
        << styles.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"F\\d+\" s=\"\\d+\"><v>303.35</v></c>")));
    // No amount was written as text.
    EXPECT_FALSE(sheet.contains("1.010,01"));
    // Rows: title, column header, per account header + 30 lines + footer, summary.
    EXPECT_EQ(sheet.count("<row "), 1 + 1 + 2 * 32 + 1);
    // Two accounts of 30 lines give 60 history cells. The page frame texts are not part of the
    // sheet.
    EXPECT_EQ(sheet.count("Historico A"), 60);
    EXPECT_EQ(sheet.count(">Total da Conta<"), 2);
    EXPECT_FALSE(sheet.contains("Orvex"));  // page frame left out
}

TEST_F(FileOutputs, RtfHasOneParagraphPerBandLineAndAPageBreakPerPage) {
    SampleReport sample;
    sample.linesPerAccount = 60;
    Report r = sample.build();
    exportReport(r, path("razao.rtf"));
    QFile file(path("razao.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString rtf = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith("}"));
    // Pages are separated by \page followed by a newline, so n breaks mean n + 1 pages.
    int pages = rtf.count("\\page\n") + 1;
    EXPECT_GE(pages, 3);
    // Three accounts, the default, of 60 lines each give 180 history paragraphs.
    EXPECT_EQ(rtf.count("Historico A"), 180);
    EXPECT_EQ(rtf.count(QStringLiteral("P\\u225?gina:")), pages);  // "Página:" on every page
    // Right-aligned columns are set with right tab stops: \tqr followed by a \tx position.
    EXPECT_TRUE(rtf.contains("\\tqr\\tx"));
    EXPECT_EQ(RtfSink::escape(QStringLiteral("a{b}\\ção")), QStringLiteral("a\\{b\\}\\\\\\u231?\\u227?o"));
}

TEST_F(FileOutputs, UnknownExtensionAndUnwritablePathAreRefusedWithAMessage) {
    Report r = SampleReport().build();
    try {
        // An unknown extension must throw. Reaching FAIL means that no exception was raised.
        exportReport(r, path("razao.doc"));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Formato de arquivo não suportado"))) << e.what();
    }
    // Each supported format must also throw when the target folder does not exist, rather than
    // returning quietly.
    for (const char* name : {"razao.pdf", "razao.xlsx", "razao.rtf"})
        EXPECT_THROW(exportReport(r, path("nao/existe/") + name), ReportError) << name;
}
