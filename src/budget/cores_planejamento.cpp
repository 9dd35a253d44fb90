/*
 * Picks the colours of a planning-grid row from the length of its code and its type, and supplies
 * the month names and the list of years that the planning screens offer.
 */
#include "budget/cores_planejamento.h"

namespace budget {

CoresDaLinha coresDaLinhaDoPlanejamento(const QString& contas, const QString& tipo) {
    CoresDaLinha c{Qt::white, Qt::black};
    // The switch uses the untrimmed length. Any length other than 1, 3 or 5, an 8-character code
    // included, keeps the white background.
    switch (contas.size()) {
    case 1: c.fundo = QColor(215, 211, 204); break;
    case 3: c.fundo = QColor(227, 224, 219); break;
    case 5: c.fundo = QColor(238, 237, 234); break;
    default: break;
    }
    const QString t = tipo.trimmed();
    // The type is trimmed first, so " -X" still counts. A "-" type gets both the yellow background
    // and red text, while an "F" type gets yellow with black text.
    if (t.startsWith(u'F') || t.startsWith(u'-')) c.fundo = Qt::yellow;
    if (t.startsWith(u'-')) c.texto = Qt::red;
    return c;
}

const QStringList& mesesDoAno() {
    static const QStringList meses = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return meses;
}

QList<int> anosDoPlanejamento(int anoAtual) {
    QList<int> anos{anoAtual + 1};
    // For 2024 the list is 2025, 2024, 2023, …, 2014: twelve years, with next year first and the
    // rest in descending order.
    for (int a = anoAtual; a >= anoAtual - 10; --a) anos << a;
    return anos;
}

}  // namespace budget
