#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "data/mascara_contabil.h"
#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace admin {

// "Listagem de Plano de Contas" (TListaPlanoContas): reduced code "N.O.", "Descrição" and
// the code through the mask "Cod. Contábil"; accounts that take no postings in bold.
enum class OrdemPlano { Alfabetica, CodResumido, Contabil };

struct FiltroPlano {
    QString contaInicial;  // digits; empty: from the first account
    QString contaFinal;    // digits; empty: to the last
    OrdemPlano ordem = OrdemPlano::Contabil;
    bool zebrado = true;   // RelatorioZebrado: alternate rows in the stripe colour
};

// The query of the listing with :DE and :ATE bound by the caller; columns CODIGOCONTABIL,
// CONTAS, NOME, TIPO and LINHA (the row's position, for the stripes).
QString sqlListaPlanoContas(OrdemPlano ordem);

report_engine::Report listaPlanoContas(std::function<std::unique_ptr<report_engine::RowSource>()> abreLinhas,
                                 const data::MascaraContabil& mascara, const report_engine::PageFrameInfo& quadro, bool zebrado);

report_engine::Report listaPlanoContas(fb::Attachment& contabil, const data::MascaraContabil& mascara, const FiltroPlano& filtro,
                                 const report_engine::PageFrameInfo& quadro);

// Writes the listing to `caminho`: .pdf, .xlsx, .rtf, .txt or .csv (the columns CODIGOCONTABIL,
// CONTAS as digits, NOME and TIPO).
void gravaListaPlanoContas(fb::Attachment& contabil, const data::MascaraContabil& mascara, const FiltroPlano& filtro,
                           const report_engine::PageFrameInfo& quadro, const QString& caminho);

}  // namespace admin
