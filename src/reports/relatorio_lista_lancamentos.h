#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/lista_lancamentos.h"

namespace reports {

// TListaLancamentos, the posting listing ("Listagem de Lançamentos", form ListaLancamentos)
// over a listing stream (FonteListaLancamentos): per date its header, per posting its lines
// with the running balance "Acumulado" (red when negative), the cost-centre header inside
// each posting when grouping, and under the page header the chosen cost centres (hidden
// when every centre is listed). `rotuloCentros` is the "0001-ADM, 0007-OBRA" text.
// CSV: DATA;NUMERO;CCUSTO;CODIGOCONTABIL;CONTAS;NOME;TIPO;VALOR;ACUMULADO;HISTORICO.
report_engine::Report relatorioListaLancamentos(std::function<std::unique_ptr<report_engine::ReportSource>()> abreFonte,
                                         const FiltroListaLancamentos& filtro, const report_engine::PageFrameInfo& quadro,
                                         const QString& rotuloCentros);

}  // namespace reports
