/*
 * Checks CPF and CNPJ numbers by their two modulo-11 check digits and adds the usual punctuation
 * to CNPJ and CEP. Both checks strip the mask first, then reject a wrong length or a single
 * repeated digit, and then compare the two computed digits with the last two.
 */
#include "data/common/documentos.h"

#include <algorithm>
#include <vector>

namespace data {

namespace {

// Digits of a document typed with or without its mask; empty when another character appears.
QString digitosDoDocumento(const QString& texto) {
    QString r;
    for (QChar c : texto) {
        // Only ASCII digits are kept, so other Unicode digits count as foreign characters and
        // reject the whole text.
        if (c.isDigit() && c.unicode() < 128) r.append(c);
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ') return {};
    }
    return r;
}

// Called only after the length check, so front() never sees an empty text; "11111111111" is
// rejected here even though its check digits would match.
bool digitoRepetido(const QString& d) { return d.count(d.front()) == d.size(); }

int digitoVerificador(const QString& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += d[static_cast<qsizetype>(i)].digitValue() * pesos[i];
    const int resto = soma % 11;
    // A weighted sum of 103 leaves 4, giving 7; remainders 0 and 1 give 0.
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool ValidaCPF(const QString& cpf) {
    const QString d = digitosDoDocumento(cpf);
    if (d.size() != 11 || digitoRepetido(d)) return false;
    const int d1 = digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second digit's weights also cover the first check digit, d[9].
    const int d2 = digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return d[9].digitValue() == d1 && d[10].digitValue() == d2;
}

bool ValidaCNPJ(const QString& cnpj) {
    const QString d = digitosDoDocumento(cnpj);
    if (d.size() != 14 || digitoRepetido(d)) return false;
    const int d1 = digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d[12].digitValue() == d1 && d[13].digitValue() == d2;
}

namespace {

// Applies a pattern ('#' = a digit) to a text of exactly as many digits; nullopt otherwise.
QString comPontuacao(const QString& valor, QStringView padrao) {
    const QString v = valor.trimmed();
    const qsizetype digitos = padrao.count(u'#');
    // Text of any other length, or one holding a non-digit, comes back unchanged and untrimmed;
    // "12345678" becomes "12345-678" as a CEP.
    if (v.size() != digitos || !std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c.isDigit(); })) return valor;
    QString out;
    qsizetype i = 0;
    for (QChar c : padrao) out += c == u'#' ? v.at(i++) : c;
    return out;
}

}  // namespace

QString FormataCNPJ(const QString& cnpj) { return comPontuacao(cnpj, u"##.###.###/####-##"); }
QString FormataCEP(const QString& cep) { return comPontuacao(cep, u"#####-###"); }

}  // namespace data
