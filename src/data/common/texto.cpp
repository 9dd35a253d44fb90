/*
 * Implements the shared text helpers as functions that work on a copy and return a new QString.
 * The digit tests compare against the ASCII range '0'–'9', so other Unicode digits do not count.
 * TiraAcentos maps characters through a static table built on first use.
 */
#include "data/common/texto.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace data {

bool SoNumeros(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString TiraAtalho(const QString& legenda) {
    // Only the last '&' goes, so an escaped pair survives as one: "Salvar && &Sair" becomes
    // "Salvar && Sair".
    const qsizetype pos = legenda.lastIndexOf(u'&');
    if (pos < 0) return legenda;
    QString r = legenda;
    r.remove(pos, 1);
    return r;
}

QString TiraEComercial(const QString& texto) { return TiraCaractere(texto, u'&'); }

QString TiraCaractere(const QString& texto, QChar caractere) {
    QString r = texto;
    r.remove(caractere);
    return r;
}

QString TrocaPrimeiro(const QString& texto, const QString& padrao, const QString& substituto) {
    if (padrao.isEmpty()) return texto;
    const qsizetype pos = texto.indexOf(padrao);
    if (pos < 0) return texto;
    QString r = texto;
    // Only one character at the match's position is replaced, whatever the length of padrao:
    // ("abcd", "bc", "X") gives "aXcd".
    r.replace(pos, 1, substituto);
    return r;
}

QString TiraQuebras(const QString& texto) {
    QString r = texto;
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

namespace {
const QHash<QChar, QChar>& tabelaAcentos() {
    // Built once, on the first call, by a thread-safe static initialization, and shared by every
    // later call.
    static const QHash<QChar, QChar> tabela = [] {
        QHash<QChar, QChar> t;
        auto mapeia = [&t](const QString& de, QChar para) {
            for (QChar c : de) t.insert(c, para);
        };
        mapeia(QStringLiteral("'"), u' ');
        mapeia(QStringLiteral("ª"), u'a');
        mapeia(QStringLiteral("º"), u'o');
        mapeia(QStringLiteral("ÀÁÂÃÄ"), u'A');
        mapeia(QStringLiteral("Ç"), u'C');
        mapeia(QStringLiteral("ÈÉÊË"), u'E');
        mapeia(QStringLiteral("ÌÍÎÏ"), u'I');
        mapeia(QStringLiteral("Ñ"), u'N');
        mapeia(QStringLiteral("ÒÓÔÕÖ"), u'O');
        mapeia(QStringLiteral("ÙÚÛÜ"), u'U');
        mapeia(QStringLiteral("àáâãä"), u'a');
        mapeia(QStringLiteral("ç"), u'c');
        mapeia(QStringLiteral("èéêë"), u'e');
        mapeia(QStringLiteral("ìíîï"), u'i');
        mapeia(QStringLiteral("ñ"), u'n');
        mapeia(QStringLiteral("òóôõö"), u'o');
        mapeia(QStringLiteral("ùúûü"), u'u');
        return t;
    }();
    return tabela;
}
}  // namespace

QString TiraAcentos(const QString& texto) {
    // Decomposed input (a letter followed by a combining mark) is composed first, so
    // "a" + U+0303 is treated as "ã".
    const QString composto = texto.normalized(QString::NormalizationForm_C);
    const auto& tabela = tabelaAcentos();
    QString r;
    r.reserve(composto.size());
    // Characters not in the table, such as 'ř', pass through unchanged.
    for (QChar c : composto) r.append(tabela.value(c, c));
    return r;
}

QString PadDireita(const QString& texto, int n) {
    if (n <= 0) return {};
    // Truncates first, then pads: ("abcdef", 3) gives "abc" and ("ab", 4) gives "ab  ".
    return texto.left(n).leftJustified(n, u' ');
}

QString PadEsquerda(const QString& texto, int n) { return texto.trimmed().rightJustified(n, u' '); }

QString Replica(const QString& texto, int n) { return n > 0 ? texto.repeated(n) : QString(); }

QString ZerosEsquerda(int n, double numero) {
    // Rounded to one decimal first (12.96 -> 13.0), then the decimals are dropped.
    const double umaCasa = std::round(numero * 10.0) / 10.0;
    // 12.94 rounds to 12.9 and truncates to 12. -2.96 rounds to -3.0, which ZerosFormato with n 4
    // writes as "-0003".
    const qint64 inteiro = static_cast<qint64>(std::trunc(umaCasa));
    return ZerosFormato(inteiro, n);
}

QString ZerosFormato(qint64 numero, int n) {
    // The sign is taken off before padding so the minus stays in front: -5 with n 3 becomes
    // "-005", not "0-5".
    const QString digitos = QString::number(numero < 0 ? -numero : numero).rightJustified(n, u'0');
    return numero < 0 ? QStringLiteral("-") + digitos : digitos;
}

QString SoDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

bool SoTemDigitos(const QString& texto) {
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace data
