/*
 * Converts between RGB 0xRRGGBB and the blue-green-red numbers the company columns store, by
 * swapping the low and high bytes.
 */
#include "admin/notacao_cor.h"

namespace admin {

namespace {

// Example: 0x123456 becomes 0x563412; the middle byte stays.
quint32 trocaAzulVermelho(quint32 v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

}  // namespace

QString textoDaCor(quint32 rgb) {
    return QStringLiteral("$%1").arg(trocaAzulVermelho(rgb & 0xFFFFFF), 8, 16, QChar(u'0')).toUpper();
}

int numeroDaCorRelatorio(quint32 rgb) { return int(trocaAzulVermelho(rgb & 0xFFFFFF)); }

// Zero or negative numbers give 0, black.
quint32 rgbDoNumeroRelatorio(int numero) { return numero > 0 ? trocaAzulVermelho(quint32(numero) & 0xFFFFFF) : 0; }

}  // namespace admin
