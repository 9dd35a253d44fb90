#pragma once

#include <QString>

namespace admin {

// Answer of the postal-code check: valid, or refused with the message to show (empty
// when the caller shows its own).
struct ResultadoCEP {
    bool valido = false;
    QString erro;
};

inline const QString kCepMenorQueMinimo = QStringLiteral("C.E.P. tem que ser maior que [01000-000]");

// Postal code of 8 digits ("70000-000" or "70000000") against the state (UF). An empty code
// is accepted; a code not above 01000-000 is refused with kCepMenorQueMinimo; an incomplete
// code is refused; otherwise its first three digits must fall in the state's range.
ResultadoCEP ValidaCEP(const QString& cep, const QString& uf);

}  // namespace admin
