#pragma once

#include <QByteArray>

namespace data { class IniFile; }

namespace data {

// The values of the configuration cipher. They must match the suite's configuration tool
// that writes config.ini, so they are settings with defaults, not literals spread in code.
// This cipher hides values from a casual reader; it is not protection.
struct CipherSettings {
    int counterMax = 9;        // the position counter restarts at 0 after reaching this
    int terminatorBase = 450;  // terminator = base - key[0] - key[1]
    int offset = 11;
    QByteArray masterKey = "mestrea";        // deciphers `chave`
    QByteArray secondKey = "reconstru";      // this key rebuilds the password from pieces
    QByteArray rebuildLetters = "kqz";       // the three fixed letters of that rebuild

    // Overrides the defaults from section [cifra] of the program's settings file:
    // contadormaximo, baseterminador, deslocamento, chavemestra, segundachave, letras.
    static CipherSettings fromIni(const IniFile* settings);
};

// Deciphers a config.ini value with a key (an empty key returns the text unchanged).
QByteArray Decifra(const QByteArray& text, const QByteArray& key, const CipherSettings& settings = {});

// The inverse of Decifra, as the configuration tool does it (used by tests and by
// `contabil-cli` to write an enciphered configuration).
QByteArray Cifra(const QByteArray& plain, const QByteArray& key, const CipherSettings& settings = {});

// The password rebuilt from pieces of the deciphered text when the key is the second key.
QByteArray rebuildPassword(const QByteArray& deciphered, const CipherSettings& settings);

}  // namespace data
