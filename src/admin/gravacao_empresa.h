#pragma once

#include <QString>

#include "data/session/registro.h"

namespace fb { class Attachment; }

namespace admin {

// "BA- BAHIA", "ba" → "BA": the first two characters in upper case.
QString normalizaUf(const QString& uf);

// The report colour boxes: a colour above 0 is written to CORRELATORIO / CORRELATORIO1;
// black (0) or no choice keeps what is stored.
void aplicaCoresRelatorio(data::Registro& alteracoes, int corRelatorio, int corListras);

// Saves a company: only the columns present in `alteracoes` change (other modules' columns
// stay as they are), and the row is the one whose CODIGO is given: head office and branches
// may share the legal name. Returns the stored row. Throws RegraViolada when CODIGO is
// missing or names no company.
data::Registro gravaEmpresa(fb::Attachment& fatura, data::Registro alteracoes);

}  // namespace admin
