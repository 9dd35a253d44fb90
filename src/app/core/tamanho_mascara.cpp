/*
 * Computes an account mask's digit-place count; a mask with no 0 or 9 yields -1.
 */
#include "app/core/tamanho_mascara.h"

namespace principal {

int tamanhomascara(const QString& mascara) {
    int digitos = 0;
    for (QChar c : mascara.trimmed())
        if (c == u'0' || c == u'9') ++digitos;
    return digitos - 1;
}

}  // namespace principal
