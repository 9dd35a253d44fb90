/*
 * Checks a payroll mapping row's account text against PLANOCONTAS. A text that is not a positive
 * number up to the int maximum is refused as not registered, and so is a code with no row. An
 * account with TIPO N is refused for postings but still returns its name.
 */
#include "ledger/conta_folha.h"

#include "data/fb/statement.h"

namespace ledger {

ContaDaFolha confereContaDaFolha(fb::Attachment& contabil, fb::Transaction& tx, const QString& texto) {
    bool numero = false;
    const qint64 codigo = texto.trimmed().toLongLong(&numero);
    if (!numero || codigo <= 0 || codigo > 2147483647) return {kContaNaoCadastrada, {}};
    fb::Statement st(contabil, tx, QStringLiteral("SELECT NOME, TIPO FROM PLANOCONTAS WHERE CODIGOCONTABIL = :C"));
    st.bind(QStringLiteral("C"), codigo);
    auto rs = st.executeQuery();
    if (!rs.next()) return {kContaNaoCadastrada, {}};
    if (rs.text("TIPO").trimmed().toUpper() == u"N") return {kContaNaoPermiteLancamento, rs.text("NOME").trimmed()};
    return {{}, rs.text("NOME").trimmed()};
}

}  // namespace ledger
