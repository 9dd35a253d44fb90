#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/balancete_dois_periodos.h"
#include "reports/parametros_livros.h"

namespace reports {

// "Balancete de Verificação 2 Periodos" (ListaBalanceteProced2, landscape): "Anterior",
// "Debitos", "Creditos" and "Saldo" of each year under "Ano " + the year; CSV columns
// CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC;ANTERIOR2;
// ANTERIOR2_DC;DEBITO2;CREDITO2;SALDO2;SALDO2_DC.
// "Balanço Patrimonial Comparado" (ListaBalanceteProced3, portrait): the "Saldo" of each year;
// CSV columns CODIGOCONTABIL;CONTAS;NOME;SALDO;SALDO_DC;SALDO2;SALDO2_DC.
// The report follows the mode of the filter the rows were built with.
report_engine::Report relatorioBalanceteDoisPeriodos(const BalanceteDoisPeriodos& balancete,
                                                     const ParametrosLivros& parametros,
                                                     const report_engine::PageFrameInfo& quadro,
                                                     const QString& rotuloCentros);

}  // namespace reports
