#pragma once

#include <QString>
#include <optional>

namespace fb { class Attachment; }

namespace data {

// The number of the conflicting transaction in a lock-conflict message ("... number is 123").
struct TransacaoEmConflito {
    qint64 numero = 0;
    QString texto;  // the 30 characters after "number is ", as the server wrote them
};
std::optional<TransacaoEmConflito> transacaoDaMensagem(const QString& msg);

// The address of the workstation whose transaction holds the lock, read from the monitoring
// tables of the database that raised the conflict (transaction numbers belong to one database).
// Empty optional when that transaction is no longer visible; an embedded peer has no address.
std::optional<QString> enderecoDaTransacao(fb::Attachment& att, qint64 transacao);

// The message shown for a lock conflict. Without the holder's address the user is still told
// the action was refused, so the failed change is never lost silently.
QString mensagemDeTrava(const TransacaoEmConflito& t, const std::optional<QString>& endereco);

}  // namespace data
