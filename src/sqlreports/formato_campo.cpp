/*
 * Turns result values into display text. formataValor chooses a path by the value's type after
 * resolveFormato maps a keyword mask to its pattern. Numbers go through formataNumero, which reads
 * one run of digit placeholders and writes a number with '.' thousands and ',' decimals. Dates and
 * times go through formataMomento, which rewrites the pattern into Qt's format letters. Any other
 * value goes through aplicaMascaraEdicao's positional fill.
 */
#include "sqlreports/formato_campo.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace sqlreports {

// Keywords are matched trimmed and upper-cased, but any other mask is returned exactly as given,
// untrimmed and in its own case.
QString resolveFormato(const QString& mascara) {
    const QString m = mascara.trimmed().toUpper();
    if (m == QStringLiteral("INTEIRO")) return QStringLiteral("#,##0");
    if (m == QStringLiteral("MOEDA")) return QStringLiteral("R$ #,##0.00");
    if (m == QStringLiteral("DATA")) return QStringLiteral("dd/mm/yyyy");
    if (m == QStringLiteral("HORA")) return QStringLiteral("hh:nn");
    if (m == QStringLiteral("DATAHORA")) return QStringLiteral("dd/mm/yyyy hh:nn");
    if (m == QStringLiteral("NUMERO")) return QStringLiteral("#,##0.00");
    return mascara;
}

namespace formato_campo_impl {

bool caractereNumerico(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

// Puts a '.' before each group of three digits counted from the right: for "1234567" (n = 7) dots
// go before i = 1 and i = 4, giving "1.234.567". It expects digits only, with no sign.
QString agrupaMilhares(const QString& digitos) {
    QString out;
    const int n = int(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u'.';
        out += digitos.at(i);
    }
    return out;
}

}  // namespace formato_campo_impl

QString formataNumero(double valor, const QString& padrao) {
    using namespace formato_campo_impl;
    const QLocale c = QLocale::c();
    // No pattern: up to 15 significant digits with '.' swapped for ',', so 1234.5 gives "1234,5"
    // with no grouping; very large or tiny values may come out in exponent form.
    if (padrao.trimmed().isEmpty()) {
        QString s = c.toString(valor, 'g', 15);
        s.replace(u'.', u',');
        return s;
    }
    // The pattern's own part for negative numbers (after ';') is not used: a minus sign leads.
    const QString p = padrao.section(u';', 0, 0);
    // The core starts at the first '#' or '0' and runs over the following '#', '0', ',' and '.':
    // for "R$ #,##0.00", ini = 3, the core is "#,##0.00", and "R$ " is kept as the prefix.
    int ini = -1;
    for (int i = 0; i < p.size() && ini < 0; ++i)
        if (p.at(i) == u'#' || p.at(i) == u'0') ini = i;
    int fim = ini;
    while (ini >= 0 && fim + 1 < p.size() && caractereNumerico(p.at(fim + 1))) ++fim;
    // A pattern without '#' or '0' holds no number slot and is returned as literal text.
    if (ini < 0) return p;
    const QString nucleo = p.mid(ini, fim - ini + 1);
    const int ponto = int(nucleo.indexOf(u'.'));
    const int decimais = ponto < 0 ? 0 : int(nucleo.size()) - ponto - 1;
    const bool milhares = nucleo.contains(u',');
    const QString inteiroPadrao = ponto < 0 ? nucleo : nucleo.left(ponto);
    // Each '0' before the decimal point sets a minimum count of integer digits: "#,##0" keeps one,
    // "000" pads 7 to "007".
    int zerosInteiros = 0;
    for (QChar ch : inteiroPadrao)
        if (ch == u'0') ++zerosInteiros;

    // Digits come from the absolute value in the C locale, rounded to the pattern's decimals, so
    // they split on '.'; the sign is added afterwards. Example: -1234.567 with "#,##0.00" gives
    // fixo "1234.57", then "1.234", then "-1.234,57".
    const double arredondado = std::abs(valor);
    QString fixo = c.toString(arredondado, 'f', decimais);
    QString inteiro = fixo.section(u'.', 0, 0);
    const QString fracao = decimais > 0 ? fixo.section(u'.', 1, 1) : QString();
    // With no required integer zero, as in "#.##", 0.5 gives ",50".
    if (inteiro == QStringLiteral("0") && zerosInteiros == 0) inteiro.clear();
    while (inteiro.size() < zerosInteiros) inteiro.prepend(u'0');
    if (milhares) inteiro = agrupaMilhares(inteiro);
    QString numero = inteiro;
    if (decimais > 0) numero += u',' + fracao;
    // The minus sign appears only if a nonzero digit survives rounding, so -0.001 with two
    // decimals prints "0,00", not "-0,00".
    const bool negativo = valor < 0 && fixo.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // The sign goes between the prefix and the digits: "R$ -1.234,57".
    return p.left(ini) + (negativo ? QStringLiteral("-") : QString()) + numero + p.mid(fim + 1);
}

// Rewrites pattern letters: m/M becomes month, n/N minutes, h/H the 24-hour hour, and D, Y and S
// are lowered. Any other letter is quoted so Qt prints it as is. "dd/mm/yyyy hh:nn" becomes
// "dd/MM/yyyy HH:mm".
QString formataMomento(const QDateTime& momento, const QString& padrao) {
    if (padrao.trimmed().isEmpty()) return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QString qt;
    for (QChar ch : padrao) {
        if (ch == u'm' || ch == u'M') qt += u'M';
        else if (ch == u'n' || ch == u'N') qt += u'm';
        else if (ch == u'h' || ch == u'H') qt += u'H';
        else if (ch == u'D') qt += u'd';
        else if (ch == u'Y') qt += u'y';
        else if (ch == u'S') qt += u's';
        else if (ch.isLetter() && ch != u'd' && ch != u'y' && ch != u's') qt += QStringLiteral("'") + ch + u'\'';
        else qt += ch;
    }
    return momento.toString(qt);
}

// Only the mask's part before ';' is used. Each placeholder takes the text's next character, and
// literals are written even after the text runs out. Text left over is appended at the end.
// "000\.000" fills "123456" as "123.456", but "12" gives "12.".
QString aplicaMascaraEdicao(const QString& texto, const QString& mascara) {
    const QString m = mascara.section(u';', 0, 0);
    if (m.isEmpty()) return texto;
    static const QString lugares = QStringLiteral("09#LlAaCc");
    QString out;
    int k = 0;
    for (int i = 0; i < m.size(); ++i) {
        const QChar ch = m.at(i);
        if (ch == u'\\' && i + 1 < m.size()) {
            out += m.at(++i);
        } else if (lugares.contains(ch)) {
            if (k < texto.size()) out += texto.at(k++);
        } else if (ch == u'!' || ch == u'>' || ch == u'<') {
            continue;
        } else {
            out += ch;
        }
    }
    if (k < texto.size()) out += texto.mid(k);
    return out;
}

// Only the listed integer and floating types count as numbers; bool, text holding digits and any
// other type do not.
bool valorNumerico(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// An integer without a pattern prints its plain digits (1234 gives "1234", with no grouping),
// while a floating value goes through formataNumero's plain form. A date with "DATA" goes through
// formataMomento. A time is put on a fixed day only to reuse formataMomento. Text takes the edit
// mask even when the keyword names a number pattern.
QString formataValor(const QVariant& valor, const QString& mascara) {
    if (!valor.isValid() || valor.isNull()) return {};
    const QString padrao = resolveFormato(mascara);
    if (valorNumerico(valor)) {
        if (padrao.trimmed().isEmpty()) {
            if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
                return formataNumero(valor.toDouble(), {});
            return QString::number(valor.toLongLong());
        }
        return formataNumero(valor.toDouble(), padrao);
    }
    if (valor.typeId() == QMetaType::QDate)
        return padrao.trimmed().isEmpty() ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                          : formataMomento(valor.toDate().startOfDay(), padrao);
    if (valor.typeId() == QMetaType::QDateTime) return formataMomento(valor.toDateTime(), padrao);
    if (valor.typeId() == QMetaType::QTime) {
        const QDateTime m(QDate(2000, 1, 1), valor.toTime());
        return padrao.trimmed().isEmpty() ? valor.toTime().toString(QStringLiteral("HH:mm:ss")) : formataMomento(m, padrao);
    }
    if (valor.typeId() == QMetaType::QByteArray) return QStringLiteral("(BLOB)");
    return aplicaMascaraEdicao(valor.toString(), padrao);
}

}  // namespace sqlreports
