#pragma once

#include <QString>
#include <QtGlobal>

// How the company columns keep colours chosen in the window.
namespace admin {

// An interface colour (CORDBGRID, CORDBGRIDTIT, CORSELECAO, CORTITULO) chosen as RGB
// 0xRRGGBB: the hexadecimal number in the Windows blue-green-red order ("$00800000" is navy),
// which data::CorDoTexto reads back.
QString textoDaCor(quint32 rgb);

// A report colour (CORRELATORIO, CORRELATORIO1): the decimal blue-green-red number, and back
// to RGB (nullopt-like 0 for black or text that is not a number).
int numeroDaCorRelatorio(quint32 rgb);
quint32 rgbDoNumeroRelatorio(int numero);

}  // namespace admin
