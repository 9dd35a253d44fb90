#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "reports/parametros_livros.h"
#include "reports/razao.h"

namespace reports {

// "Livro Razão" (form ListaRazao) over a ledger stream (FonteRazao): per account its line,
// the opening balance, the lines with the running balance and the account total; "Total
// Geral" at the end. The account line repeats at the top of each page the account runs onto.
// Its CSV output: CONTAS;NOME;DATA;NUMERO;HISTORICO;CCUSTO;DEBITO;CREDITO;SALDO;SALDO_DC, the
// opening balance as a row of its own.
report_engine::Report relatorioRazao(std::function<std::unique_ptr<report_engine::ReportSource>()> abreFonte,
                              const FiltroRazao& filtro, const ParametrosLivros& parametros,
                              const report_engine::PageFrameInfo& quadro, const QString& rotuloCentros);

}  // namespace reports
