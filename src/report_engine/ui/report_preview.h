#pragma once

#include <QCache>
#include <QDialog>
#include <QImage>

#include "report_engine/report.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report_engine {

// Whether the person looking at a preview may take the report out of it: "Imprimir" and
// "Salvar..." follow the print right of the module the report comes from.
enum class PreviewOutput { Allowed, ScreenOnly };

// The on-screen preview: one page at a time, drawn on demand by re-running the report's
// stream, with zoom, page navigation, printing and saving to PDF, spreadsheet or rich text.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Report report, PreviewOutput output, QWidget* parent = nullptr);

    bool outputAllowed() const { return output_ == PreviewOutput::Allowed; }
    int pageCount() const { return pageCount_; }
    int currentPage() const { return page_; }  // index from 0
    double zoom() const { return zoom_; }
    void showPage(int index);
    void setZoom(double factor);
    // Saves to `path` (extension: .pdf, .xlsx, .rtf); shows the error and returns false on
    // failure, and refuses (false) a preview that may not be taken out.
    bool saveTo(const QString& path);

private:
    void buildToolBar();
    void refresh();
    void saveAs();
    void print();
    QImage pageImage(int index);

    Report report_;
    PreviewOutput output_;
    int pageCount_ = 0;
    int page_ = 0;
    double zoom_ = 1.0;
    QCache<int, QImage> images_{6};
    QLabel* pageView_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

// Shows the preview modally; `podeImprimir` is the user's print right in the report's module.
void previewReport(const Report& report, bool podeImprimir, QWidget* parent = nullptr);

}  // namespace report_engine
