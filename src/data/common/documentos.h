#pragma once

#include <QString>

// Check digits of the Brazilian taxpayer numbers. Punctuation ("529.982.247-25",
// "11.222.333/0001-81") is ignored; anything else than the right number of digits is invalid.
namespace comum {

// CPF: 11 digits, both check digits by the modulus-11 rule, and not a repeated digit.
bool ValidaCPF(const QString& cpf);
// CNPJ: 14 digits, both check digits by the modulus-11 rule, and not a repeated digit.
bool ValidaCNPJ(const QString& cnpj);

}  // namespace comum
