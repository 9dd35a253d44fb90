#pragma once

#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace ledger {

enum class OrdemHistoricos { Alfabetica, Numerica };

// The SELECT of the listing. The text is a blob, which the server orders by its internal
// id rather than its contents: the alphabetical order sorts by its first 250 characters.
QString sqlListagemHistoricos(OrdemHistoricos ordem);

// "Listagem de Historicos": columns "Codigo" and "Nome" in the report page frame.
report_engine::Report listagemHistoricos(fb::Attachment& contabil, OrdemHistoricos ordem, const report_engine::PageFrameInfo& quadro);

}  // namespace ledger
