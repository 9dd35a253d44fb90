#pragma once

#include <QString>

namespace fb { class Attachment; }

namespace login {

// The password change of the logged-in user. Answers the message to show, or an empty text
// when the new password was stored (as its hash) and SOLICITASENHA became "N".
QString alteraSenha(fb::Attachment& fatura, int usuario, const QString& antiga, const QString& nova,
                    const QString& confirmacao);

inline const QString kSenhaAntigaNaoConfere = QStringLiteral("Senha antiga não confere.");
inline const QString kSenhasNaoCoincidem = QStringLiteral("Senhas não coincidem.");
inline const QString kSenhaVazia = QStringLiteral("A senha não pode ser vazia.");

}  // namespace login
