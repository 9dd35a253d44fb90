#pragma once

#include <QDateTime>
#include <QString>

namespace fb { class Attachment; }

namespace data {

// The provisional key of the next row: the generator's current value plus one. The generator
// is not advanced; the server's insert trigger assigns the real key.
qint64 ProximoCodigo(fb::Attachment& att, const QString& gerador);

// The server's clock: the first column of the view AGORA on the main database.
QDateTime HoraServidor(fb::Attachment& fatura);

}  // namespace data
