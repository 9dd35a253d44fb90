#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/diario.h"

namespace reports {

// "Livro Diário n° 001" (form ListaDiario) over a journal stream (FonteDiario): each day under
// "<CIDADE>, dd/mm/yyyy", optionally each cost centre within it, the posting lines, "Total do
// Centro de Custos", "Total da Data" and "Total Geral"; pages numbered on from "Página
// Inicial". Every page carries the company frame (or, with CabecalhoSimples, the first page the
// simple title), so each bound page names its company.
report_engine::Report relatorioDiario(std::function<std::unique_ptr<report_engine::ReportSource>()> abreFonte,
                               const FiltroDiario& filtro, const report_engine::PageFrameInfo& quadro,
                               const QString& rotuloCentros);

}  // namespace reports
