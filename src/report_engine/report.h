#pragma once

#include <QDateTime>
#include <QVariantHash>
#include <functional>
#include <memory>

#include "report_engine/print_context.h"
#include "report_engine/report_layout.h"
#include "report_engine/report_source.h"

namespace report_engine {

// A report ready to print: its layout, a way to open a fresh stream of its records (each
// output or preview run opens its own), its parameters and the moment it is printed.
struct Report {
    ReportLayout layout;
    std::function<std::unique_ptr<ReportSource>()> openSource;
    QVariantHash parameters;
    QDateTime printedAt = QDateTime::currentDateTime();
};

}  // namespace report_engine
