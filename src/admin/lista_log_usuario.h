#pragma once

#include <QDateTime>
#include <QString>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace admin {

// "Lista de Log de Usuário": the sign-ons of one user in a period (see logDoUsuario), grouped
// by day: entry, exit, version, address and module.
report_engine::Report listaLogUsuario(fb::Attachment& fatura, int usuario, const QDateTime& de, const QDateTime& ate,
                                      const QString& sistema, const report_engine::PageFrameInfo& frame);

}  // namespace admin
