/*
 * Converts colour texts stored by the suite into Cor values, and colours to and from the stored
 * numeric form. Names are looked up case-insensitively in an RGB table; other texts are read as
 * "$" hex, "0x" hex or decimal, with the low and high bytes swapped relative to that table, and
 * are swapped into RGB. textoDaCor and the report-number helpers apply the same swap going back.
 * daEmpresa reads four company columns, falling back to the whole default set when any filled
 * column cannot be read.
 */
#include "data/session/cores_empresa.h"

#include <QHash>

#include "data/session/registro.h"

namespace data {

namespace {

// The colour names the suite's windows store, in RGB.
const QHash<QString, Cor>& coresNomeadas() {
    // Keys are lower-case, matching the toLower lookup in CorDoTexto; clhighlight is the one entry
    // built with a second field.
    static const QHash<QString, Cor> nomes = {
        {"clblack", {0x000000}},   {"clmaroon", {0x800000}},   {"clgreen", {0x008000}},
        {"clolive", {0x808000}},   {"clnavy", {0x000080}},     {"clpurple", {0x800080}},
        {"clteal", {0x008080}},    {"clgray", {0x808080}},     {"clsilver", {0xC0C0C0}},
        {"clred", {0xFF0000}},     {"cllime", {0x00FF00}},     {"clyellow", {0xFFFF00}},
        {"clblue", {0x0000FF}},    {"clfuchsia", {0xFF00FF}},  {"claqua", {0x00FFFF}},
        {"clwhite", {0xFFFFFF}},   {"clmoneygreen", {0xC0DCC0}}, {"clskyblue", {0xA6CAF0}},
        {"clcream", {0xFFFBF0}},   {"clmedgray", {0xA4A0A0}},  {"clltgray", {0xC0C0C0}},
        {"cldkgray", {0x808080}},  {"clwindow", {0xFFFFFF}},   {"clwindowtext", {0x000000}},
        {"clbtnface", {0xF0F0F0}}, {"clinfobk", {0xFFFFE1}},   {"clhighlight", {0, true}},
    };
    return nomes;
}

}  // namespace

std::optional<Cor> CorDoTexto(const QString& texto) {
    const QString t = texto.trimmed();
    const auto nomeada = coresNomeadas().constFind(t.toLower());
    if (nomeada != coresNomeadas().constEnd()) return *nomeada;
    bool ok = false;
    qint64 valor = 0;
    // Negative values and values above 0xFFFFFF give nullopt. Example: "$0000FF" is 0x0000FF,
    // swapped to 0xFF0000, the same as clred.
    if (t.startsWith(u'$')) valor = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) valor = t.mid(2).toLongLong(&ok, 16);
    else valor = t.toLongLong(&ok, 10);
    if (!ok || valor < 0 || valor > 0xFFFFFF) return std::nullopt;
    return Cor{trocaAzulVermelho(static_cast<quint32>(valor))};
}

// Bytes 0 and 2 trade places and byte 1 stays, while higher bits are dropped, so applying it twice
// returns the low 24 bits.
quint32 trocaAzulVermelho(quint32 cor) { return ((cor & 0xFF) << 16) | (cor & 0xFF00) | ((cor >> 16) & 0xFF); }

QString textoDaCor(quint32 rgb) {
    // Example: rgb 0xFF0000 is swapped to 0x0000FF and written as "$000000FF", padded to eight hex
    // digits in upper case.
    return QStringLiteral("$%1").arg(trocaAzulVermelho(rgb & 0xFFFFFF), 8, 16, QChar(u'0')).toUpper();
}

int numeroDaCorRelatorio(quint32 rgb) { return int(trocaAzulVermelho(rgb & 0xFFFFFF)); }

// Zero or negative numbers give black (0).
quint32 rgbDoNumeroRelatorio(int numero) { return numero > 0 ? trocaAzulVermelho(quint32(numero) & 0xFFFFFF) : 0; }

std::optional<CorConvertida> converteCorRgb(const QString& texto) {
    const QString t = texto.trimmed();
    // Only texts of exactly six hex characters are read; the result carries both the number and
    // its stored "$" text.
    if (t.size() != 6) return std::nullopt;
    bool ok = false;
    const unsigned rgb = t.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return CorConvertida{rgb, textoDaCor(rgb)};
}

CoresInterface CoresInterface::daEmpresa(const Registro& empresa) {
    CoresInterface cores;
    const CoresInterface padrao;
    const std::pair<const char*, Cor CoresInterface::*> colunas[] = {
        {"CORDBGRIDTIT", &CoresInterface::corDBGridTit},
        {"CORDBGRID", &CoresInterface::corDBGrid},
        {"CORTITULO", &CoresInterface::corTitulo},
        {"CORSELECAO", &CoresInterface::corSelecao},
    };
    for (const auto& [coluna, membro] : colunas) {
        // A blank column leaves that member at its default value from the constructor.
        const QString texto = empresa.texto(QString::fromLatin1(coluna)).trimmed();
        if (texto.isEmpty()) continue;
        const auto cor = CorDoTexto(texto);
        // One unreadable column discards the colours already read and returns the whole default
        // set.
        if (!cor) return padrao;
        cores.*membro = *cor;
    }
    return cores;
}

}  // namespace data
