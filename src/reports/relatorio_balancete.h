#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/balancete.h"
#include "reports/parametros_livros.h"

namespace reports {

// "Balancete de Verificação" (form ListaBalanceteProced): the printed rows of the trial
// balance grouped by account group, the simulated closing line, "Total Geral", and the group
// summary or the signature block. Every figure comes from the Balancete; the layout counts
// nothing. Its CSV output has the columns
// CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;RESULTADO;RESULTADO_DC;SALDO;SALDO_DC.
report_engine::Report relatorioBalancete(const Balancete& balancete, const ParametrosLivros& parametros,
                                  const report_engine::PageFrameInfo& quadro, const QString& rotuloCentros);

}  // namespace reports
