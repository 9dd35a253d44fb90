/*
 * Picks the output writer from the path's suffix, compared without case, and routes a ReportError
 * from any writer through one handler that deletes the partial file and rethrows. An unsupported
 * suffix throws before anything is written, and that path is not removed.
 */
#include "report_engine/report_export.h"

#include <QFile>
#include <QFileInfo>

#include "report_engine/csv_sink.h"
#include "report_engine/page_rendering.h"
#include "report_engine/report_error.h"
#include "report_engine/rtf_sink.h"
#include "report_engine/text_sink.h"
#include "report_engine/xlsx_sink.h"

namespace report_engine {

namespace {

// Opens in text mode, truncating any old file, writes the pages with a form-feed character between
// each two, and ends with one newline.
void exportPlainText(const Report& report, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(path).absoluteFilePath()));
    QStringList pages;
    for (const PageText& page : renderText(report)) pages << page.plainText();
    file.write(pages.join(u'\f').toUtf8());
    file.write("\n");
}

}  // namespace

void exportReport(const Report& report, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        if (suffix == u"pdf")
            exportPdf(report, path);
        else if (suffix == u"xlsx")
            exportXlsx(report, path);
        else if (suffix == u"rtf")
            exportRtf(report, path);
        else if (suffix == u"txt")
            exportPlainText(report, path);
        else if (suffix == u"csv")
            exportCsv(report, path);
        else
            throw ReportError(QStringLiteral("Formato de arquivo não suportado: \"%1\". Use .pdf, .xlsx, .csv, .rtf ou .txt.")
                                  .arg(QFileInfo(path).fileName()));
    } catch (const ReportError&) {
        // A half-written file must not pass for the report.
        if (suffix == u"pdf" || suffix == u"xlsx" || suffix == u"rtf" || suffix == u"txt" || suffix == u"csv") QFile::remove(path);
        // A bare throw rethrows the same ReportError, so the caller still gets the writer's own
        // message after the file is removed.
        throw;
    }
}

}  // namespace report_engine
