#pragma once

#include <QString>

// Check digits of the Brazilian taxpayer numbers. Punctuation ("529.982.247-25",
// "11.222.333/0001-81") is ignored; anything else than the right number of digits is invalid.
namespace data {

// CPF: 11 digits, both check digits by the modulus-11 rule, and not a repeated digit.
bool ValidaCPF(const QString& cpf);
// CNPJ: 14 digits, both check digits by the modulus-11 rule, and not a repeated digit.
bool ValidaCNPJ(const QString& cnpj);

// The numbers as printed: the registry keeps digits only (the edit mask adds the punctuation
// on screen). A value that is not exactly the digits expected is printed as stored.
QString FormataCNPJ(const QString& cnpj);  // "11222333000181" -> "11.222.333/0001-81"
QString FormataCEP(const QString& cep);    // "40060001" -> "40060-001"

}  // namespace data
