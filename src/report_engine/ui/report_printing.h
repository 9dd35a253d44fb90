#pragma once

#include <QString>

#include "report_engine/report.h"

class QPrinter;
class QWidget;

namespace report_engine {

// Prints the report on a configured printer (page range and copies as the printer says).
// Returns false when the printer could not be started.
bool printReport(const Report& report, QPrinter& printer);

// Asks for the printer with the print dialog and prints; false when cancelled or failed.
bool printReportWithDialog(const Report& report, QWidget* parent);

}  // namespace report_engine
