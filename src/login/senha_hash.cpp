/*
 * Wraps libsodium password hashing. hashSenha makes a self-describing string with a fresh salt,
 * and confereSenha checks a password against such a string. hashPrecisaRenovar compares a string's
 * stored cost settings with the interactive limits used here. Each function first makes sure the
 * library has been started.
 */
#include "login/senha_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace login {

namespace {

void iniciaSodium() {
    // The static runs sodium_init once per process; a failure is remembered, so every later call
    // throws as well.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium não pôde ser iniciada");
}

}  // namespace

QString hashSenha(const QString& senha) {
    iniciaSodium();
    const QByteArray plain = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Memória insuficiente para proteger a senha");
    // The output is NUL-terminated ASCII text, so decoding it as Latin-1 keeps it intact.
    return QString::fromLatin1(out);
}

bool confereSenha(const QString& hash, const QString& senha) {
    iniciaSodium();
    // An empty stored hash never matches, whatever the password.
    if (hash.isEmpty()) return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray plain = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), plain.constData(), static_cast<unsigned long long>(plain.size())) == 0;
}

bool hashPrecisaRenovar(const QString& hash) {
    iniciaSodium();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

}  // namespace login
