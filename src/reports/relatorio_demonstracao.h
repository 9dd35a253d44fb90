#pragma once

#include "report_engine/report_layout.h"
#include "reports/balancete.h"

namespace reports {

// The trial-balance form shaped for the balance sheet and the income statement: only "Saldo"
// (and "Resultado", without letter, when the income statement asks for it) with "Total Geral",
// no group summary, the signature block with "Assinaturas"; the balance sheet adds its check
// line (assets, liabilities and equity, result not yet carried to equity). Nothing changes for
// the trial balance. Call it before the page frame is applied.
void ajustaLayoutDemonstracao(report_engine::ReportLayout& layout, const Balancete& b);

}  // namespace reports
