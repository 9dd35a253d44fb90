/*
 * Works out a grid's next sort order from a title click and turns it into an ORDER BY clause
 * limited to known columns.
 */
#include "costs/ordem_grade.h"

namespace costs {

OrdemGrade alternaOrdem(const OrdemGrade& atual, const QString& coluna) {
    // The direction flips even when the column changes: ascending on NOME, then a click on CONTAS
    // gives CONTAS descending.
    return {coluna, !atual.ascendente};
}

QString clausulaOrdem(const OrdemGrade& ordem, const QStringList& permitidas, const QString& padrao) {
    // Matched without case; the clause uses the permitted spelling, so "nome" yields "ORDER BY
    // NOME ..." when the list holds "NOME".
    for (const QString& c : permitidas)
        if (c.compare(ordem.coluna, Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY ") + c + (ordem.ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    return padrao;
}

}  // namespace costs
