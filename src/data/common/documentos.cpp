#include "data/common/documentos.h"

#include <vector>

namespace comum {

namespace {

// Digits of a document typed with or without its mask; empty when another character appears.
QString digitosDoDocumento(const QString& texto) {
    QString r;
    for (QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) r.append(c);
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ') return {};
    }
    return r;
}

bool digitoRepetido(const QString& d) { return d.count(d.front()) == d.size(); }

int digitoVerificador(const QString& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += d[static_cast<qsizetype>(i)].digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool ValidaCPF(const QString& cpf) {
    const QString d = digitosDoDocumento(cpf);
    if (d.size() != 11 || digitoRepetido(d)) return false;
    const int d1 = digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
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

}  // namespace comum
