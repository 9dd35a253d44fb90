/*
 * Parses a stored edit mask once into an ordered list of positions, each holding either a Qt mask
 * character or a literal, and records whether literals are stored and which character marks a
 * blank. mascaraQt turns these positions back into a Qt input mask. formata and valor walk the
 * same positions to move values between the stored form and the displayed text, so both rely on
 * the order the constructor builds.
 */
#include "ui/mascara_edicao.h"

#include <QHash>

namespace ui {

namespace {

// Mask characters of the stored notation and the Qt character of the same meaning.
const QHash<QChar, QChar>& equivalentes() {
    static const QHash<QChar, QChar> mapa{
        {u'0', u'9'}, {u'9', u'0'}, {u'#', u'#'}, {u'L', u'A'}, {u'l', u'a'},
        {u'A', u'N'}, {u'a', u'n'}, {u'C', u'X'}, {u'c', u'x'},
    };
    return mapa;
}

// Characters Qt reads as mask syntax; a literal among them needs a backslash.
bool especialNoQt(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\").contains(c); }

}  // namespace

MascaraEdicao::MascaraEdicao(const QString& mascara) {
    const QStringList partes = mascara.split(u';');
    const QString corpo = partes.value(0);
    // With no second part, literals stay stored (the default is true), and formata then returns
    // values unchanged.
    if (partes.size() > 1) gravaLiterais_ = partes[1].trimmed() != QStringLiteral("0");
    if (partes.size() > 2 && !partes[2].isEmpty()) branco_ = partes[2].at(0);
    for (int i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        // A backslash as the last character has nothing to escape, so the final branch keeps it as
        // a literal.
        if (c == u'\\' && i + 1 < corpo.size()) {
            posicoes_.push_back({corpo[++i], true});
        } else if (c == u'>' || c == u'<' || c == u'!') {
            continue;  // case conversion does not take a position (dropped: values keep their case)
        } else if (equivalentes().contains(c)) {
            posicoes_.push_back({equivalentes().value(c), false});
        } else {
            posicoes_.push_back({c, true});
        }
    }
}

QString MascaraEdicao::mascaraQt() const {
    if (vazia()) return {};
    QString m;
    for (const Posicao& p : posicoes_) {
        // In the account mask, '.' is not Qt syntax and goes unescaped, giving 9.0.0.00.000;_.
        if (p.literal && especialNoQt(p.qt)) m += u'\\';
        m += p.qt;
    }
    return m + u';' + branco_;
}

int MascaraEdicao::posicoesEditaveis() const {
    int n = 0;
    for (const Posicao& p : posicoes_) n += p.literal ? 0 : 1;
    return n;
}

QString MascaraEdicao::formata(const QString& valor) const {
    if (vazia() || gravaLiterais_) return valor;
    QString texto;
    int usado = 0;
    for (const Posicao& p : posicoes_) {
        // The loop stops as soon as the value runs out, so trailing literals are dropped: "111"
        // becomes "1.1.1", not "1.1.1.".
        if (usado >= valor.size()) break;
        texto += p.literal ? p.qt : valor[usado++];
    }
    return texto;
}

QString MascaraEdicao::valor(const QString& textoExibido) const {
    if (vazia()) return textoExibido;
    QString v;
    for (size_t i = 0; i < posicoes_.size() && i < size_t(textoExibido.size()); ++i) {
        const QChar c = textoExibido[int(i)];
        if (posicoes_[i].literal) {
            if (gravaLiterais_) v += c;
        } else if (c != branco_ && c != u' ') {
            v += c;
        }
    }
    return v;
}

}  // namespace ui
