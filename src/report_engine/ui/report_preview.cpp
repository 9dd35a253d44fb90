/*
 * A modal preview dialog. The constructor builds the toolbar and scroll view, counts the pages
 * once with countPages, and shows the first page. Buttons, the spin box and the PageUp/PageDown
 * shortcuts all go through showPage, which clamps the index and calls refresh. refresh draws
 * through pageImage, which caches up to six rendered pages at the current zoom, and setZoom
 * empties that cache. Print and save are disabled in the toolbar when output is not allowed, and
 * each slot checks outputAllowed again.
 */
#include "report_engine/ui/report_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "report_engine/page_rendering.h"
#include "report_engine/report_error.h"
#include "report_engine/report_export.h"
#include "report_engine/ui/report_printing.h"

namespace report_engine {

namespace {

// The zoom multiplies this resolution, so 150% renders at 144 dpi.
constexpr double kScreenDpi = 96.0;

QToolButton* button(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

ReportPreview::ReportPreview(Report report, PreviewOutput output, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), output_(output) {
    setWindowTitle(report_.layout.title.isEmpty() ? QStringLiteral("Visualização") : report_.layout.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    // buildToolBar adds itself to this->layout(), so the vertical layout must exist first. That
    // also puts the toolbar above the page view.
    buildToolBar();
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    layout->addWidget(scroll_, 1);
    pageCount_ = countPages(report_);
    // The spin box keeps a range of at least 1 even for a report with no pages, while the label
    // still shows the real count.
    pageBox_->setRange(1, std::max(1, pageCount_));
    pageTotal_->setText(QStringLiteral("de %1").arg(pageCount_));
    resize(900, 1000);
    refresh();
}

void ReportPreview::buildToolBar() {
    auto* bar = new QHBoxLayout;
    auto* first = button(QStringLiteral("|<"), QStringLiteral("Primeira página"), this);
    auto* prev = button(QStringLiteral("<"), QStringLiteral("Página anterior"), this);
    auto* next = button(QStringLiteral(">"), QStringLiteral("Próxima página"), this);
    auto* last = button(QStringLiteral(">|"), QStringLiteral("Última página"), this);
    pageBox_ = new QSpinBox(this);
    pageTotal_ = new QLabel(this);
    zoomBox_ = new QComboBox(this);
    // Each item's data holds the factor (50 gives 0.5), which setZoom applies and findData
    // matches. Index 2 is 100%, matching zoom_'s starting value. It is selected before the
    // connection is made, so no zoom change fires here.
    for (int percent : {50, 75, 100, 125, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    zoomBox_->setCurrentIndex(2);
    auto* printButton = button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"), this);
    auto* saveButton = button(QStringLiteral("Salvar..."), QStringLiteral("Salvar em PDF, planilha ou RTF"), this);
    printButton->setObjectName(QStringLiteral("previewPrint"));
    saveButton->setObjectName(QStringLiteral("previewSave"));
    // Saving is printing to a file: both need the print right.
    printButton->setEnabled(outputAllowed());
    saveButton->setEnabled(outputAllowed());
    auto* closeButton = button(QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first, prev, pageBox_, pageTotal_, next, last, zoomBox_,
                                                      printButton, saveButton})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(closeButton);
    static_cast<QVBoxLayout*>(this->layout())->addLayout(bar);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    // Previous and next may ask for an index out of range; showPage clamps it.
    connect(prev, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount_ - 1); });
    // Spin box values are 1-based. refresh blocks this box's signals while it syncs, so syncing
    // does not call showPage again.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(saveButton, &QToolButton::clicked, this, &ReportPreview::saveAs);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });
}

QImage ReportPreview::pageImage(int index) {
    // The cache owns the images it holds and may evict them, so a copy is returned. A miss renders
    // the page again at 96 dpi times the zoom.
    if (QImage* cached = images_.object(index)) return *cached;
    auto* image = new QImage(renderPageImage(report_, index, kScreenDpi * zoom_));
    images_.insert(index, image);
    return *image;
}

void ReportPreview::showPage(int index) {
    // Example: with 5 pages, 7 clamps to 4 and -1 to 0. With no pages the index stays 0.
    index = std::clamp(index, 0, std::max(0, pageCount_ - 1));
    // The same page is redrawn only when nothing is shown yet.
    if (index == page_ && !pageView_->pixmap().isNull()) return;
    page_ = index;
    refresh();
}

void ReportPreview::setZoom(double factor) {
    if (factor <= 0 || factor == zoom_) return;
    zoom_ = factor;
    // Cached images were rendered at the old resolution.
    images_.clear();
    int item = zoomBox_->findData(factor);
    // Signals are blocked so selecting the item does not call setZoom again. A factor that is not
    // in the list leaves the box unchanged.
    QSignalBlocker block(zoomBox_);
    if (item >= 0) zoomBox_->setCurrentIndex(item);
    refresh();
}

void ReportPreview::refresh() {
    QSignalBlocker block(pageBox_);
    pageBox_->setValue(page_ + 1);
    QImage image = pageImage(page_);
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label takes the image's size so the scroll area can scroll over the whole page.
    pageView_->resize(image.size());
}

bool ReportPreview::saveTo(const QString& path) {
    if (!outputAllowed()) return false;
    try {
        // exportReport picks the output from the file extension.
        exportReport(report_, path);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::critical(this, QStringLiteral("Erro"), e.message());
        return false;
    }
}

void ReportPreview::saveAs() {
    if (!outputAllowed()) return;
    // The dialog suggests the form's name, or "relatorio" when it has none, with .pdf. A cancelled
    // dialog returns an empty path and nothing is saved.
    QString name = report_.layout.name.isEmpty() ? QStringLiteral("relatorio") : report_.layout.name;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Salvar relatório"), name + QStringLiteral(".pdf"),
        QStringLiteral("PDF (*.pdf);;Planilha (*.xlsx);;Texto rico (*.rtf)"));
    if (!path.isEmpty()) saveTo(path);
}

void ReportPreview::print() {
    if (outputAllowed()) printReportWithDialog(report_, this);
}

void previewReport(const Report& report, bool podeImprimir, QWidget* parent) {
    ReportPreview preview(report, podeImprimir ? PreviewOutput::Allowed : PreviewOutput::ScreenOnly, parent);
    preview.exec();
}

}  // namespace report_engine
