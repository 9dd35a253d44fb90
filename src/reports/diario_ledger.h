#pragma once

#include <QString>

namespace fb { class Attachment; }

namespace reports {

// Writes every posting as a plain-text journal the `ledger` program reads: one transaction per
// posting ("2024/02/05 #12 history"), one line per posting line, the account named by its
// chart path ("1:11:111:11101:11101001"), debits positive and credits negative with a decimal
// point. Lets the books be checked against an independent tool. Returns the lines written;
// throws std::runtime_error with a Portuguese message when the file cannot be written.
qint64 exportaDiarioLedger(fb::Attachment& contabil, const QString& caminho);

}  // namespace reports
