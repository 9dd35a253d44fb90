#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/balancete_anual.h"
#include "reports/parametros_livros.h"

namespace reports {

// "Balancete de Verificação" of one year (form ListaBalancete1): "N.O.", the dotted code,
// "Descrição", "Anterior", "Debitos", "Creditos", "Saldo"; "Total Geral" and the group
// summary. CSV columns CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC.
report_engine::Report relatorioBalanceteAnual(const BalanceteAnual& balancete, const ParametrosLivros& parametros,
                                              const report_engine::PageFrameInfo& quadro, const QString& rotuloCentros);

}  // namespace reports
