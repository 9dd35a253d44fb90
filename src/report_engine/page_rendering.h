#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <limits>

#include "report_engine/report.h"

namespace report_engine {


// Writes the report to a PDF file (text kept as text, fonts embedded). Throws ReportError.
void exportPdf(const Report& report, const QString& path);

// Pages the report takes, by a run that draws nothing.
int countPages(const Report& report);

// One page drawn on an image at `dpi` (the preview), by re-running the stream up to it.
QImage renderPageImage(const Report& report, int pageIndex, double dpi);

// Draws pages [firstPage, lastPage] on a painter whose device is a page of the report's
// size with its origin at the paper's corner; `newPage` starts the device's next page.
int paintPages(const Report& report, QPainter& painter, const std::function<void()>& newPage, int firstPage = 0,
               int lastPage = std::numeric_limits<int>::max());

}  // namespace report_engine
