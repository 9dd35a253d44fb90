#pragma once

#include <QString>

namespace login {

// Passwords are kept only as Argon2id hashes (PHC strings, salted, slow on purpose).
QString hashSenha(const QString& senha);
bool confereSenha(const QString& hash, const QString& senha);
// True when the hash was made with weaker settings than today's and should be redone.
bool hashPrecisaRenovar(const QString& hash);

}  // namespace login
