/*
 * Checks a standard history's text and turns a history stored as rich text, marked by a leading
 * {\rtf, into plain text with carriage returns made line feeds.
 */
#include "ledger/historico_padrao.h"

#include "data/common/texto_plano.h"

namespace ledger::historico {

QString ConfereTexto(const QString& texto) { return texto.trimmed().isEmpty() ? kSemDescricao : QString(); }

QString TextoExibido(const QString& armazenado) {
    if (!armazenado.trimmed().startsWith(QStringLiteral("{\\rtf"))) return armazenado;
    return data::TextoPlano(armazenado, false).replace(u'\r', u'\n');
}

}  // namespace ledger::historico
