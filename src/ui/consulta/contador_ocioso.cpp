/*
 * Counts one idle tick and tells when a pending search with text must run.
 */
#include "ui/consulta/contador_ocioso.h"

namespace ui::consulta {

bool ContadorOcioso::tique(const QString& texto) {
    ++contador_;
    if (contador_ <= kLimite || !pendente_ || texto.trimmed().isEmpty()) return false;
    reinicia();
    return true;
}

}  // namespace ui::consulta
