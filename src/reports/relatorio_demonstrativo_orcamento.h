#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "report_engine/page_frame.h"
#include "report_engine/record.h"
#include "report_engine/report.h"
#include "reports/colunas_valores.h"
#include "reports/demonstrativo_orcamento.h"
#include "reports/parametros_livros.h"

namespace reports {

// The value columns of a statement. The synthetic statements put the budget year and the next
// under "Exercicio <ano>" and "Exercicio <ano + 1>".
std::vector<ColunaValor> colunasDoDemonstrativo(DemonstrativoOrcamento tipo, int ano);

// The records of the printed rows: a group per first digit, one detail per row with every
// column's field, and the summary with "Total Geral" (the sums of the one-character rows).
std::vector<report_engine::Record> registrosDoDemonstrativo(const DemonstrativoOrcamentario& d,
                                                            const std::vector<ColunaValor>& colunas,
                                                            const QString& mascara, const QColor& listra);

// The statement on the trial balance's frame: "Data Inicial:", "Data Final:", "Centro de
// Custo:", a page per group with "Quebra de página", the signature block with "Assinaturas".
report_engine::Report relatorioDemonstrativoOrcamento(const DemonstrativoOrcamentario& d, const ParametrosLivros& par,
                                                      const report_engine::PageFrameInfo& quadro,
                                                      const QString& rotuloCentros);

// "Proposta Orçamentária" (form ListaPropostaOrc2): "Orçamento Proposto" per account, the year
// under the title, and the signature block.
report_engine::Report relatorioPropostaOrcamento(const DemonstrativoOrcamentario& d, const ParametrosLivros& par,
                                                 const report_engine::PageFrameInfo& quadro);

}  // namespace reports
