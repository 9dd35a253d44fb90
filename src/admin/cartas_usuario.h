#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/session/direito_acesso.h"
#include "messaging/envia_email.h"

namespace fb { class Attachment; }

namespace admin {

inline const QString kUsuarioSemEmail = QStringLiteral("Usuário não possue email cadastrado");
inline const QString kFimBemVindo = QStringLiteral("Concluído envio de Envio de E-Mail de boas vindas");
inline const QString kFimAcessos = QStringLiteral("Concluído envio de Envio de E-Mail de acessos");
inline const QString kFimAdvertencia = QStringLiteral("Concluído envio de Envio de E-Mail de Ocorrência");

// The addressee of a letter, as USUARIOS keeps him.
struct DestinatarioCarta {
    int codigo = 0;
    QString nome, apelido, email, sexo;
};

struct CartaEmail {
    QString assunto;
    QStringList corpo;
};

DestinatarioCarta destinatarioCarta(fb::Attachment& fatura, int codigo);

// The three letters of the users' registry. `assinante` is the name of the user shown on the
// registry's first tab.
CartaEmail cartaBemVindo(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante);
CartaEmail cartaAcessos(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante,
                        const std::vector<data::DireitoAcesso>& direitos);
CartaEmail cartaAdvertencia(const DestinatarioCarta& d, const QString& assinante, const QString& acontecido);
// The rights mail of the access control ("Enviar mail com a Relação de Acessos ao Usuário").
CartaEmail cartaRelacaoDeAcessos(const DestinatarioCarta& d, const QString& razaoSocial, const QString& assinante,
                                 const std::vector<data::DireitoAcesso>& direitos);

// Sends a letter from `remetente`'s own mailbox (his SMTP settings and address in USUARIOS) to
// the addressee. An addressee without an address is refused with kUsuarioSemEmail before
// anything is sent.
// The message enviaCarta sends, read from the database (so that only the SMTP exchange needs
// to leave the GUI thread).
messaging::Email emailDaCarta(fb::Attachment& fatura, int remetente, const DestinatarioCarta& d, const CartaEmail& carta);
messaging::ResultadoEmail enviaCarta(fb::Attachment& fatura, int remetente, const DestinatarioCarta& d,
                                     const CartaEmail& carta, const messaging::ConfiguracaoEmail& configuracao);

}  // namespace admin
