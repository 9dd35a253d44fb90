#pragma once

#include <QString>

#include "report_engine/report.h"

namespace report_engine {

// Writes the report to `path`, the extension choosing the output: .pdf, .xlsx, .csv, .rtf,
// or .txt (the text of each page). Throws ReportError with a message for the user.
void exportReport(const Report& report, const QString& path);

}  // namespace report_engine
