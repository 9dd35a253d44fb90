#pragma once

#include "ledger/manutencao_lancamentos.h"
#include "ui/contexto_janela.h"

namespace fb { class Attachment; }

namespace ledger {

// What the posting window's pages hand to the bulk actions: the session's user, the rights
// row the module opened with, the company's lock date and the finance connection.
ContextoManutencao contextoDaJanela(const ui::ContextoJanela& contexto, fb::Attachment* financeiro);

}  // namespace ledger
