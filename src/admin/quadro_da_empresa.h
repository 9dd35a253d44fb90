#pragma once

#include <QString>

#include "report_engine/page_frame.h"

namespace fb { class Attachment; }

namespace admin {

// The page frame of every report, filled from the company's row (company 1 when the given
// one does not exist), the logged-in user's name and the module parameter CabecalhoSimples.
report_engine::PageFrameInfo quadroDaEmpresa(fb::Attachment& fatura, int empresa, int usuario);

}  // namespace admin
