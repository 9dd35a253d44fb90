#pragma once

#include <QString>

namespace admin {

inline const QString kSenhaSemNumero = QStringLiteral("Senha deve possuir no mínimo um núumero");
inline const QString kSenhaSemLetra = QStringLiteral("Senha deve possuir no mínimo uma letra");
inline const QString kSenhaCurta = QStringLiteral("Senha deve possuir no mínimo 8 digitos");
inline const QString kSenhaIgualAntiga = QStringLiteral("Senha deve ser diferente da antiga");

// The strength shown beside the password input while it is typed. `rotulo` is empty for a
// score between 26 and 39: the label then keeps what it showed.
struct ForcaSenha {
    int pontos = 0;
    QString rotulo;
};
ForcaSenha forcaSenha(const QString& senha);

// The rules a new password of the users' registry must pass, checked on exactly the text that
// will be stored. `hashAtual` is the stored hash (empty for a new user): the new password must
// differ from it. Answers the message to show, or an empty text when the password is accepted.
QString confereNovaSenha(const QString& senha, const QString& hashAtual);

}  // namespace admin
