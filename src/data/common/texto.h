#pragma once

#include <QString>

// Small text routines every window shares. Pure functions over QString (UTF-16), so an
// accented letter counts as one character.
namespace data {

// True when every character is a digit; false for empty text.
bool SoNumeros(const QString& texto);
// The caption without its accelerator mark: the last "&" is removed.
QString TiraAtalho(const QString& legenda);
// Every "&" removed.
QString TiraEComercial(const QString& texto);
// Every occurrence of `caractere` removed.
QString TiraCaractere(const QString& texto, QChar caractere);
// The character at the first position where `padrao` occurs is replaced by `substituto`.
QString TrocaPrimeiro(const QString& texto, const QString& padrao, const QString& substituto);
// Carriage returns and line feeds removed.
QString TiraQuebras(const QString& texto);
// Accented letters of Portuguese replaced by their plain letters; ' becomes a space.
QString TiraAcentos(const QString& texto);
// The first n characters, padded with spaces on the right to n.
QString PadDireita(const QString& texto, int n);
// The trimmed text padded with spaces on the left to n (longer text is kept whole).
QString PadEsquerda(const QString& texto, int n);
// The text repeated n times.
QString Replica(const QString& texto, int n);
// The number rounded to one decimal place, its decimals dropped, zero-padded to n digits:
// ZerosEsquerda(4, 12.96) == "0013".
QString ZerosEsquerda(int n, double numero);
// The integer with at least n digits, zero-padded ("-005" for -5 with 3).
QString ZerosFormato(qint64 numero, int n);
// Only the digits of the text.
QString SoDigitos(const QString& texto);
// Whether the text is one or more digits and nothing else.
bool SoTemDigitos(const QString& texto);

}  // namespace data
