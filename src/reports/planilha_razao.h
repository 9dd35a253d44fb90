#pragma once

#include <QString>

#include "report_engine/report_source.h"
#include "reports/documentos_financeiros.h"

namespace reports {

// The ledger's spreadsheet ("Excel"): one row per printed line under the headers "Ordem",
// "Lançamento", "Data", "Resumido", "Contábil", "Conta", "Historico", "CPR", "Mov. Bancário",
// "Emissão", "Favorecido", "Debito", "Credito", "Saldo". "Resumido" holds the account's CONTAS
// and "Contábil" the line's CODIGOCONTABIL (positions kept as users know them); the date is
// text, amounts are numbers, "Saldo" is the unsigned balance. Written where the caller says;
// throws report_engine::ReportError when the file cannot be written (nothing half-written is left).
// Returns the number of lines written.
int gravaPlanilhaRazao(report_engine::ReportSource& razao, const QString& caminho, DocumentosFinanceiros& financeiro);

}  // namespace reports
