#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace data {

class Registro;

// A colour of the interface in RGB (0xRRGGBB), or the system's highlight colour, whose value
// only the GUI knows.
struct Cor {
    quint32 rgb = 0;
    bool destaqueDoSistema = false;
    bool operator==(const Cor&) const = default;
};

// The company's four interface colours.
struct CoresInterface {
    Cor corDBGridTit{0xA6CAF0};  // light sky blue (stored F0CAA6 in blue-green-red order)
    Cor corDBGrid{0xECECEC};     // light grey
    Cor corTitulo{0x000080};     // navy (stored 800000)
    Cor corSelecao{0, true};     // the system highlight

    // From the company's columns CORDBGRIDTIT, CORDBGRID, CORTITULO, CORSELECAO. An empty
    // column gives its default; a column that is not a colour makes all four the defaults.
    static CoresInterface daEmpresa(const Registro& empresa);
    bool operator==(const CoresInterface&) const = default;
};

// A colour as the company columns hold it: a colour name ("clNavy"), a number in the
// Windows blue-green-red order, decimal or hexadecimal with "$" or "0x" ("$00800000" is
// navy). Converted once to RGB. nullopt when the text is not a colour.
std::optional<Cor> CorDoTexto(const QString& texto);

// Red-green-blue (0xRRGGBB) and the Windows blue-green-red order differ by swapping the low
// and the high byte; the swap is its own inverse. Every conversion between them uses it.
quint32 trocaAzulVermelho(quint32 cor);

// An interface colour (CORDBGRID, CORDBGRIDTIT, CORSELECAO, CORTITULO) chosen as RGB,
// written as the hexadecimal blue-green-red number ("$00800000" is navy), which CorDoTexto
// reads back.
QString textoDaCor(quint32 rgb);

// A report colour (CORRELATORIO, CORRELATORIO1): the decimal blue-green-red number, and back
// to RGB (0, black, for a number that is not positive).
int numeroDaCorRelatorio(quint32 rgb);
quint32 rgbDoNumeroRelatorio(int numero);

// The about box's colour converter: six hexadecimal digits in red-green-blue order
// ("1C79B0") give the colour (0xRRGGBB) and its notation in the company columns
// ("$00B0791C"). nullopt when the text is not six hex digits.
struct CorConvertida {
    unsigned rgb = 0;
    QString notacao;
};
std::optional<CorConvertida> converteCorRgb(const QString& texto);

}  // namespace data
