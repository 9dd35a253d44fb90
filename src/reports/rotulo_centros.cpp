/*
 * Builds the cost-centre label for the books' headers. Each chosen centre's name is looked up in
 * CENTROCUSTO through one read-only statement that is bound again for each centre.
 */
#include "reports/rotulo_centros.h"

#include <QStringList>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace reports {

QString itemCentro(int numero, const QString& nome) {
    // itemCentro(7, " OBRA ") gives "0007-OBRA". Numbers with more than four digits print in full.
    return QStringLiteral("%1-%2").arg(numero, 4, 10, QChar(u'0')).arg(nome.trimmed());
}

QString rotuloCentros(fb::Attachment& contabil, const costs::CostCentreSelection& selecao) {
    if (selecao.kind() == costs::CostCentreSelection::Kind::All) return QStringLiteral("Todos");
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT NOME FROM CENTROCUSTO WHERE CENTROCUSTO = :C"));
    QStringList itens;
    auto nomeDe = [&](int c) {
        auto rs = st.bind("C", c).executeQuery();
        // A centre missing from CENTROCUSTO gives an empty name, e.g. "0042-".
        return rs.next() ? rs.text(0) : QString();
    };
    if (selecao.kind() == costs::CostCentreSelection::Kind::Range) {
        return itemCentro(selecao.first(), nomeDe(selecao.first())) + QStringLiteral(" a ")
             + itemCentro(selecao.last(), nomeDe(selecao.last()));
    }
    // In list mode, when first() is 0, centre 0 is listed ahead of the entries of centres().
    if (selecao.first() == 0) itens << itemCentro(0, nomeDe(0));
    for (int c : selecao.centres()) itens << itemCentro(c, nomeDe(c));
    return itens.join(QStringLiteral(", "));
}

}  // namespace reports
