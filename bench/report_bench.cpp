// Renders a generated ledger (accounts of 250 lines each) to PDF and XLSX and prints the
// pages per second and the peak resident memory after each size. The rows are generated as
// the engine pulls them, so the peak shows what the engine itself keeps: it should stay
// flat from 10,000 to 100,000 rows.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "report_engine/fonts.h"
#include "report_engine/grouping_source.h"
#include "report_engine/page_frame.h"
#include "report_engine/page_rendering.h"
#include "report_engine/xlsx_sink.h"

using namespace report_engine;

namespace {

// The row source emits rows one at a time, keeping only the current index. Every value is computed
// from row_ on demand, so memory use does not grow with the row count.
class GeneratedLedger : public RowSource {
public:
    explicit GeneratedLedger(int rows) : rows_(rows) {}
    // row_ starts at -1, so the first next() moves to row 0. With rows 0, the first call already
    // returns false.
    bool next() override { return ++row_ < rows_; }
    QStringList fieldNames() const override { return {"CONTAS", "NUMERO", "DATA", "HISTORICO", "DEBITO", "CREDITO"}; }
    QVariant value(int i) const override {
        switch (i) {
        // A new account code starts every 250 rows: rows 0..249 give 1.1.1.01.000. So 10,000 rows
        // make 40 accounts and 100,000 make 400.
        case 0: return QStringLiteral("1.1.1.01.%1").arg(row_ / 250, 3, 10, QChar(u'0'));
        case 1: return row_ + 1;
        case 2: return QDate(2024, 1, 1).addDays(row_ % 366);
        case 3: return QStringLiteral("Pagamento de fornecedor conforme nota fiscal %1").arg(row_ * 7 % 100000);
        // Odd rows carry a debit and even rows a credit, with the other side an empty Money. For
        // example, row 3 has a debit of 111 cents, and row 4 a credit of 212 cents.
        case 4: return QVariant::fromValue(row_ % 2 ? money::Money::fromCents(row_ * 37 % 1000000) : money::Money());
        default: return QVariant::fromValue(row_ % 2 ? money::Money() : money::Money::fromCents(row_ * 53 % 1000000));
        }
    }

private:
    int rows_;
    int row_ = -1;
};

Report ledger(int rows) {
    Report r;
    ReportLayout& l = r.layout;
    l.title = QStringLiteral("Livro Razão");
    l.name = QStringLiteral("ListaRazao");
    Band columns(BandKind::ColumnHeader, 6);
    const char* titles[] = {"Número", "Data", "Historico", "Debito", "Credito"};
    const double x[] = {0, 18, 40, 120, 156};
    const double w[] = {16, 20, 78, 34, 34};
    // x and w give each column's left edge and width in the layout's units. Columns 3 and 4 (debit
    // and credit) are right-aligned to match their money detail fields below.
    for (int c = 0; c < 5; ++c) {
        Element e = Element::label(QRectF(x[c], 1, w[c], 4), QString::fromUtf8(titles[c])).bold();
        if (c >= 3) e.right();
        columns.add(e);
    }
    l.columnHeader = columns;
    GroupLevel account;
    account.header = Band(BandKind::GroupHeader, 6);
    account.header->add(Element::fieldOf(QRectF(0, 1, 80, 4), "CONTAS").prefixed(QStringLiteral("Conta: ")).bold());
    // The account header is printed again at the top of a page when an account runs across a page
    // break.
    account.repeatHeaderOnNewPage = true;
    account.footer = Band(BandKind::GroupFooter, 6);
    account.footer->add(Element::label(QRectF(40, 1, 78, 4), QStringLiteral("Total da Conta")).bold());
    // The footer and summary show DEBITO and CREDITO in Money format. These are the two fields the
    // GroupingSpec below lists after the CONTAS grouping key.
    account.footer->add(Element::fieldOf(QRectF(120, 1, 34, 4), "DEBITO", ValueFormat::Money).bold().right());
    account.footer->add(Element::fieldOf(QRectF(156, 1, 34, 4), "CREDITO", ValueFormat::Money).bold().right());
    l.groups.push_back(account);
    l.detail.height = 4.5;
    const char* fields[] = {"NUMERO", "DATA", "HISTORICO", "DEBITO", "CREDITO"};
    for (int c = 0; c < 5; ++c) {
        Element e = Element::fieldOf(QRectF(x[c], 0.25, w[c], 4), fields[c], c >= 3 ? ValueFormat::Money : ValueFormat::Auto);
        if (c >= 3) e.right();
        l.detail.add(e);
    }
    l.summary = Band(BandKind::Summary, 7);
    l.summary->add(Element::label(QRectF(40, 1, 78, 5), QStringLiteral("Total Geral")).bold());
    l.summary->add(Element::fieldOf(QRectF(120, 1, 34, 5), "DEBITO", ValueFormat::Money).bold().right());
    PageFrameInfo frame;
    frame.razaoSocial = QStringLiteral("Empresa Modelo Ltda");
    frame.cnpj = QStringLiteral("12.345.678/0001-90");
    frame.corRelatorio = QStringLiteral("16773081");
    frame.userName = QStringLiteral("Benchmark");
    applyPageFrame(l, frame);
    // rows is captured by value. Each call builds a fresh GeneratedLedger that starts before row
    // 0, so every pass that opens the source sees the same rows again.
    r.openSource = [rows] {
        return std::make_unique<GroupingSource>(std::make_unique<GeneratedLedger>(rows),
                                                GroupingSpec{{{"CONTAS"}}, {"DEBITO", "CREDITO"}});
    };
    return r;
}

// ru_maxrss is the highest resident size the process has reached, not the current one. So the
// 100,000-row figures rise only if that run goes beyond the peak already set at 10,000 rows.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before QGuiApplication is constructed.
    useOffscreenPlatformWithoutDisplay();
    QGuiApplication app(argc, argv);
    ensureReportFonts();
    QTemporaryDir dir;
    std::printf("%-8s %-6s %8s %9s %10s %12s %14s\n", "rows", "output", "pages", "seconds", "pages/s", "file KiB",
                "peak RSS KiB");
    for (int rows : {10000, 100000}) {
        Report r = ledger(rows);
        QElapsedTimer timer;

        timer.start();
        // The page count from this pagination pass is reused as the page figure for the PDF and
        // XLSX rows below. For XLSX, pages/s is these pages divided by the export time.
        int pages = countPages(r);
        double s = timer.nsecsElapsed() / 1e9;
        std::printf("%-8d %-6s %8d %9.2f %10.0f %12s %14ld\n", rows, "paginate", pages, s, pages / s, "-", peakKb());

        QString pdf = dir.filePath(QStringLiteral("razao%1.pdf").arg(rows));
        timer.restart();
        exportPdf(r, pdf);
        s = timer.nsecsElapsed() / 1e9;
        std::printf("%-8d %-6s %8d %9.2f %10.0f %12lld %14ld\n", rows, "pdf", pages, s, pages / s,
                    QFileInfo(pdf).size() / 1024, peakKb());

        QString xlsx = dir.filePath(QStringLiteral("razao%1.xlsx").arg(rows));
        timer.restart();
        exportXlsx(r, xlsx);
        s = timer.nsecsElapsed() / 1e9;
        std::printf("%-8d %-6s %8d %9.2f %10.0f %12lld %14ld\n", rows, "xlsx", pages, s, pages / s,
                    QFileInfo(xlsx).size() / 1024, peakKb());
        // Flushing after each size shows the 10,000-row results before the longer 100,000-row run
        // begins.
        std::fflush(stdout);
    }
    return 0;
}
