/*
 * Turns config.ini values between their stored and plain forms by shifting each byte by an amount
 * that depends on the first two key bytes, the key length and the byte's position. CipherSettings
 * carries the constants, read from the [cifra] section or left at their defaults. Cifra and
 * Decifra apply opposite shifts, so one undoes the other.
 */
#include "data/connection/decifra.h"

#include "data/ini_file.h"

namespace data {

namespace {

int byteOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

// A null file, an unparsable number or a key shorter than its minimum keeps the default, so
// key[0], key[1] and the three rebuild letters exist whichever way the values arrive.
CipherSettings CipherSettings::fromIni(const IniFile* settings) {
    CipherSettings s;
    if (!settings) return s;
    auto intValue = [&](const char* key, int& target) {
        bool ok = false;
        int v = settings->value(QStringLiteral("cifra"), QString::fromLatin1(key)).toInt(&ok);
        if (ok) target = v;
    };
    intValue("contadormaximo", s.counterMax);
    intValue("baseterminador", s.terminatorBase);
    intValue("deslocamento", s.offset);
    auto bytesValue = [&](const char* key, QByteArray& target, int minimum) {
        QByteArray v = settings->rawValue(QStringLiteral("cifra"), QString::fromLatin1(key));
        if (v.size() >= minimum) target = v;
    };
    bytesValue("chavemestra", s.masterKey, 2);
    bytesValue("segundachave", s.secondKey, 2);
    bytesValue("letras", s.rebuildLetters, 3);
    return s;
}

QByteArray Decifra(const QByteArray& text, const QByteArray& key, const CipherSettings& s) {
    if (key.isEmpty()) return text;
    const int k0 = byteOf(key.at(0));
    const int k1 = key.size() > 1 ? byteOf(key.at(1)) : 0;
    // A stored byte equal to this ends the text early. With key "ab" (97, 98) and the default base
    // it is 255.
    const int terminator = s.terminatorBase - k0 - k1;
    const int length = text.size() & 0xFF;  // stored values are short strings
    QByteArray out;
    int counter = 0;
    for (int i = 0; i < length; ++i) {
        // The counter runs 1, 2, … counterMax, then 0, 1, …, the same sequence in Cifra and
        // Decifra.
        counter = counter >= s.counterMax ? 0 : counter + 1;
        const int stored = byteOf(text.at(i));
        if (stored == terminator) break;
        // This undoes Cifra. With key "ab", the default offset 11 and counter 1, a stored 74 gives
        // 74 + 2 + 98 - 97 - 1 - 11 = 65 ('A').
        const int plain = stored + (key.size() & 0xFF) + k1 - k0 - counter - s.offset;
        out.append(static_cast<char>(plain & 0xFF));
    }
    return out;
}

QByteArray Cifra(const QByteArray& plain, const QByteArray& key, const CipherSettings& s) {
    if (key.isEmpty()) return plain;
    const int k0 = byteOf(key.at(0));
    const int k1 = key.size() > 1 ? byteOf(key.at(1)) : 0;
    QByteArray out;
    int counter = 0;
    for (char c : plain.left(255)) {
        counter = counter >= s.counterMax ? 0 : counter + 1;
        const int stored = byteOf(c) - (key.size() & 0xFF) - k1 + k0 + counter + s.offset;
        out.append(static_cast<char>(stored & 0xFF));
    }
    return out;
}

// mid truncates, so text shorter than 19 bytes yields a shorter password; a full result has 19
// characters.
QByteArray rebuildPassword(const QByteArray& d, const CipherSettings& s) {
    const QByteArray& l = s.rebuildLetters;
    // Characters 2-3, 5-11 and 13-19 (counting from 1) survive; 1, 4 and 12 are the fixed letters.
    return l.mid(0, 1) + d.mid(1, 2) + l.mid(1, 1) + d.mid(4, 7) + l.mid(2, 1) + d.mid(12, 7);
}

}  // namespace data
