/*
 * Reads the finance module's departments, number and name, in a read-only transaction of the given
 * attachment and returns them sorted by name; a null DEPTO becomes 0.
 */
#include "costs/departamentos_financeiro.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace costs {

std::vector<Departamento> departamentosDoFinanceiro(fb::Attachment& financeiro) {
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(financeiro, tx, QStringLiteral("SELECT DEPTO, A_NOME FROM DEPARTAMENTO ORDER BY A_NOME"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<Departamento> r;
    while (rs.next()) r.push_back({rs.getInt("DEPTO").value_or(0), rs.text("A_NOME")});
    return r;
}

}  // namespace costs
