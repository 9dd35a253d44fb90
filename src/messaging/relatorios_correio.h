#pragma once

#include <QDate>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace messaging {

// The internal-mail lists of the current user between two days (both whole), numbered from 1
// with the count at the end: "Lista E-mails Enviados" (grouped by subject) and the received
// messages. Bodies are printed as text (rich-text bodies read as plain text).
report_engine::Report listaEnviados(fb::Attachment& fatura, int usuario, const QDate& de, const QDate& ate,
                                    const report_engine::PageFrameInfo& frame);
report_engine::Report listaRecebidos(fb::Attachment& fatura, int usuario, const QDate& de, const QDate& ate,
                                     const report_engine::PageFrameInfo& frame);
// "EMAIL INTERNO": one message, only when `usuario` sent or received it (otherwise empty).
report_engine::Report imprimeEmail(fb::Attachment& fatura, int usuario, int indice, const report_engine::PageFrameInfo& frame);

}  // namespace messaging
