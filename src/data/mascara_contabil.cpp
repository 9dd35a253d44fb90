/*
 * Derives the account-code structure from an edit-mask text. deTexto splits the part before the
 * first ";" into runs of "0"/"9" characters, each run one level's width, and keeps the last
 * literal as separator. The other methods work from those widths: running sums give the level
 * boundaries used by nivel and larguraDoFilho, formata slices by width, fimDaFaixa pads with nines
 * and propoeSubConta numbers the next child.
 */
#include "data/mascara_contabil.h"

namespace data {

const QString MascaraContabil::kPadrao = QStringLiteral("0\\.9\\.9\\.99\\.999;0;_");

MascaraContabil::MascaraContabil() : larguras_{1, 1, 1, 2, 3}, texto_(kPadrao) {}

// The count runs over the whole text, ";0;_" suffix included: the default has 8 digit characters
// in its body plus the "0" of the suffix, so 9 - 1 = 8.
int MascaraContabil::tamanhomascara() const {
    int digitos = 0;
    for (QChar c : texto_.trimmed())
        if (c == u'0' || c == u'9') ++digitos;
    return digitos - 1;
}

MascaraContabil MascaraContabil::deTexto(const QString& mascara) {
    MascaraContabil m;
    const QString corpo = mascara.section(u';', 0, 0);
    QList<int> larguras;
    int atual = 0;
    QChar separador = u'.';
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == u'0' || c == u'9') {
            ++atual;
        } else {
            // After "\" the next character is the separator and is skipped, so an escaped literal
            // never counts as a digit; with "0\.9\.9\.99\.999" this yields widths 1,1,1,2,3 and
            // separator ".".
            if (c == u'\\' && i + 1 < corpo.size()) separador = corpo.at(++i);
            else separador = c;
            if (atual > 0) larguras << atual;
            atual = 0;
        }
    }
    if (atual > 0) larguras << atual;
    // A body with no digit characters returns the default object, its text included.
    if (larguras.isEmpty()) return m;
    m.larguras_ = larguras;
    m.separador_ = separador;
    m.texto_ = mascara;
    return m;
}

QList<int> MascaraContabil::comprimentos() const {
    QList<int> out;
    int soma = 0;
    for (int l : larguras_) out << (soma += l);
    return out;
}

int MascaraContabil::totalDigitos() const {
    int soma = 0;
    for (int l : larguras_) soma += l;
    return soma;
}

int MascaraContabil::nivel(const QString& codigo) const {
    const QList<int> c = comprimentos();
    // Example with the default widths: "11101" has length 5, the 4th running sum, so level 4;
    // "1110" (length 4) matches none and gives 0.
    const int i = c.indexOf(static_cast<int>(codigo.size()));
    return i < 0 ? 0 : i + 1;
}

int MascaraContabil::grupo(const QString& codigo) {
    return codigo.isEmpty() || !codigo.at(0).isDigit() ? 0 : codigo.at(0).digitValue();
}

QString MascaraContabil::formata(const QString& codigo) const {
    QString out;
    int pos = 0;
    for (int l : larguras_) {
        if (pos >= codigo.size()) break;
        if (!out.isEmpty()) out += separador_;
        out += codigo.mid(pos, l);
        pos += l;
    }
    // Digits past the last level are appended without a separator.
    if (pos < codigo.size()) out += codigo.mid(pos);
    return out;
}

QString MascaraContabil::somenteDigitos(const QString& texto) {
    QString out;
    for (QChar c : texto)
        if (c.isDigit()) out += c;
    return out;
}

QString MascaraContabil::fimDaFaixa(const QString& prefixo) const {
    const int faltam = totalDigitos() - static_cast<int>(prefixo.size());
    // A prefix as long as or longer than a full code comes back unchanged.
    return faltam > 0 ? prefixo + QString(faltam, u'9') : prefixo;
}

int MascaraContabil::larguraDoFilho(int comprimento) const {
    const QList<int> c = comprimentos();
    const int i = c.indexOf(comprimento);
    // A non-boundary length, or the analytic length (the last sum), has no child level and gives
    // 0.
    return i < 0 || i + 1 >= larguras_.size() ? 0 : larguras_.at(i + 1);
}

std::optional<QString> MascaraContabil::propoeSubConta(const QString& pai, const QStringList& codigosDoRamo) const {
    const int largura = larguraDoFilho(static_cast<int>(pai.size()));
    if (largura == 0) return std::nullopt;
    int maior = 0;
    for (const QString& codigo : codigosDoRamo) {
        if (!codigo.startsWith(pai)) continue;
        bool ok = false;
        // Codes outside the branch, and the parent itself (its slice is empty and toInt fails),
        // never raise the maximum.
        const int filho = codigo.mid(pai.size(), largura).toInt(&ok);
        if (ok && filho > maior) maior = filho;
    }
    const int proximo = maior + 1;
    // Example: pai "111" has child width 2; with "11199" used the next number 100 needs 3 digits,
    // so nullopt; with "11104" as highest it gives "11105".
    if (QString::number(proximo).size() > largura) return std::nullopt;
    return pai + QStringLiteral("%1").arg(proximo, largura, 10, QChar(u'0'));
}

QString MascaraContabil::tipoContaDoGrupo(const QString& codigo, const QString& atual) {
    // Group 5, other digits and empty codes keep `atual`.
    switch (grupo(codigo)) {
    case 1: return QStringLiteral("01");
    case 2: return QStringLiteral("02");
    case 3:
    case 4: return QStringLiteral("04");
    default: return atual;
    }
}

}  // namespace data
