/*
 * Validates a Brazilian postal code against a state abbreviation. The code's first three digits
 * must fall within one of the state's prefix ranges. Empty input is accepted, and refusals carry
 * either the minimum-value message or an empty text.
 */
#include "admin/cep.h"

#include <QHash>
#include <utility>
#include <vector>

#include "data/common/texto.h"

namespace admin {

namespace {

using Faixas = std::vector<std::pair<int, int>>;

// Ranges of the first three digits of the postal codes of each state.
const QHash<QString, Faixas>& faixasPorEstado() {
    // The static table is built once, on the first call. AM has two ranges because 693 belongs to
    // RR.
    static const QHash<QString, Faixas> faixas = {
        {"SP", {{10, 199}}},  {"RJ", {{200, 289}}},  {"ES", {{290, 299}}},
        {"MG", {{300, 399}}}, {"BA", {{400, 489}}},  {"SE", {{490, 499}}},
        {"PE", {{500, 569}}}, {"AL", {{570, 579}}},  {"PB", {{580, 589}}},
        {"RN", {{590, 599}}}, {"CE", {{600, 639}}},  {"PI", {{640, 649}}},
        {"MA", {{650, 659}}}, {"PA", {{660, 688}}},  {"AP", {{689, 689}}},
        {"AM", {{690, 692}, {694, 698}}},            {"RR", {{693, 693}}},
        {"AC", {{699, 699}}}, {"DF", {{700, 769}}},  {"GO", {{700, 769}}},
        {"TO", {{770, 779}}}, {"MT", {{780, 788}}},  {"RO", {{789, 789}}},
        {"MS", {{790, 799}}}, {"PR", {{800, 879}}},  {"SC", {{880, 899}}},
        {"RS", {{900, 999}}},
    };
    return faixas;
}

}  // namespace

ResultadoCEP ValidaCEP(const QString& cep, const QString& uf) {
    const QString texto = cep.trimmed();
    // A lone "-" is treated like an empty field and accepted.
    if (texto.isEmpty() || texto == QStringLiteral("-")) return {true, {}};
    const QString digitos = data::SoDigitos(texto);
    // The value test runs before the length test, so short codes such as "12345" get the minimum
    // message. "01000-000" is 1000000 and is refused as well.
    if (digitos.isEmpty() || digitos.toLongLong() <= 1000000) return {false, kCepMenorQueMinimo};
    // "1234567" is above the minimum but has 7 digits, so it is refused with an empty message.
    if (digitos.size() != 8) return {false, {}};
    const int prefixo = digitos.left(3).toInt();
    // An unknown or empty state gives an empty range list, so the loop finds nothing and the code
    // is refused. Example: "70000-000" for "DF" gives prefix 700, which lies within 700..769, so
    // it is valid.
    const auto faixas = faixasPorEstado().value(uf.trimmed().toUpper());
    for (const auto& [de, ate] : faixas)
        if (prefixo >= de && prefixo <= ate) return {true, {}};
    return {false, {}};
}

}  // namespace admin
