#pragma once

#include <QString>

#include "report_engine/page_frame.h"

namespace fb { class Attachment; }
namespace data { class Dados; }

namespace admin {

// The page frame of every report, filled from the company's row (company 1 when the given
// one does not exist), the logged-in user's name and the module parameter CabecalhoSimples.
report_engine::PageFrameInfo quadroDaEmpresa(fb::Attachment& fatura, int empresa, int usuario);
// The frame of the session's company and user.
report_engine::PageFrameInfo quadroDaSessao(const data::Dados& dados);

}  // namespace admin
