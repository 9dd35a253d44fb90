/*
 * Formats a digit string through an edit mask. Only the part before the first ';' counts: '0', '9'
 * and '#' each take the next digit, and a backslash makes the next character literal. Other
 * characters are literals, written only when a digit follows them. Example: mask "9.9.99" with
 * "12345" gives "1.2.34", then the leftover "5" is appended, giving "1.2.345".
 */
#include "reports/mascara_contas.h"

namespace livros {

QString mascaraConta(const QString& contas, const QString& mascara) {
    const QString pattern = mascara.section(u';', 0, 0);
    QString out;
    QString pendingLiterals;
    qsizetype digit = 0;
    for (qsizetype i = 0; i < pattern.size() && digit < contas.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            pendingLiterals += pattern[++i];
        } else if (c == u'0' || c == u'9' || c == u'#') {
            out += pendingLiterals;
            pendingLiterals.clear();
            out += contas[digit++];
        } else {
            pendingLiterals += c;
        }
    }
    out += contas.mid(digit);
    return out;
}

}  // namespace livros
