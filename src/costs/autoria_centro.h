#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace fb { class Attachment; }

// The authorship message of a cost centre (F12): who created it and who last changed it.
namespace costs {

inline const QString kNenhumaInformacao = QStringLiteral("Nenhuma informação Disponivel");

struct MensagemAutoria {
    bool aviso = false;  // no creator known: a warning with kNenhumaInformacao
    QString texto;
};

// The text from the users' names: `criador` empty (nullopt) when no user row was found;
// `editor` nullopt when the centre was never changed.
MensagemAutoria TextoAutoria(const std::optional<QString>& criador, const QDateTime& inclusao,
                             const std::optional<QString>& editor, const QDateTime& alteracao);

// The same for the centre's USER1/DATAUSER1 and USER2/DATAUSER2, naming the users from
// USUARIOS of the main database (where the users live).
MensagemAutoria AutoriaDoCentro(fb::Attachment& fatura, std::optional<qint64> usuario1, const QDateTime& inclusao,
                                std::optional<qint64> usuario2, const QDateTime& alteracao);

}  // namespace costs
