/*
 * Lists, adds and removes the payroll codes mapped to a cost centre in CENTROCUSTOS_EXT. Each call
 * opens its own transaction on the accounting attachment, and the two writes commit before
 * returning, so a caller cannot bundle them with other changes.
 */
#include "costs/mapeamento_folha.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace costs {

std::vector<CodigoExterno> codigosExternos(fb::Attachment& contabil, int centro) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT CENTROCUSTOS_EXT_ID, CENTROCUSTO, EXTERNO FROM CENTROCUSTOS_EXT "
                                    "WHERE CENTROCUSTO = :CENTROCUSTO ORDER BY EXTERNO"));
    st.bind("CENTROCUSTO", centro);
    fb::ResultSet rs = st.executeQuery();
    std::vector<CodigoExterno> r;
    while (rs.next())
        r.push_back({rs.getInt("CENTROCUSTOS_EXT_ID").value_or(0), rs.getInt("CENTROCUSTO").value_or(0), rs.text("EXTERNO")});
    return r;
}

int incluiCodigoExterno(fb::Attachment& contabil, int centro, const QString& externo) {
    // The code is trimmed before both checks and stored trimmed, so "  A1 " is kept as "A1" and an
    // all-blank code is refused.
    const QString codigo = externo.trimmed();
    if (codigo.isEmpty()) throw data::RegraViolada(kSemExterno);
    if (codigo.size() > 20) throw data::RegraViolada(kExternoLongo);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("INSERT INTO CENTROCUSTOS_EXT (CENTROCUSTO, EXTERNO) VALUES (:C, :E) "
                                    "RETURNING CENTROCUSTOS_EXT_ID"));
    st.bind("C", centro).bind("E", codigo);
    st.execute();
    // A missing returned id comes back as 0.
    const int id = st.returned().getInt("CENTROCUSTOS_EXT_ID").value_or(0);
    tx.commit();
    return id;
}

bool excluiCodigoExterno(fb::Attachment& contabil, int id) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM CENTROCUSTOS_EXT WHERE CENTROCUSTOS_EXT_ID = :ID"));
    st.bind("ID", id);
    // False when no row had that id, for example one already deleted.
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace costs
