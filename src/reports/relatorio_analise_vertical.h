#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/analise_vertical.h"

namespace reports {

// "Analise de Balanço Vertical" (form ListaAnaliseBalanco, A4 landscape): the printed rows by
// account group, per year the balance and its percentage, each level in its own font. Its CSV
// output has the columns CODIGOCONTABIL;CONTAS;NOME and SALDO_<year>;PERCENTUAL_<year> for the
// three years (balances as printed, groups 2 and 3 with the sign changed).
report_engine::Report relatorioAnaliseVertical(const AnaliseVertical& analise, const QString& mascara,
                                               const report_engine::PageFrameInfo& quadro, const QString& rotuloCentros);

}  // namespace reports
