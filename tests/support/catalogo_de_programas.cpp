/*
 * Reads the catalogue in one transaction, ordered by menu position and then program, and joins
 * each row's five columns with '|' into one line; a NULL RELATORIO comes back as an empty string
 * through COALESCE, and surrounding spaces are trimmed.
 */
#include "support/catalogo_de_programas.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace testing_support {

QStringList programasDoCatalogo(fb::Attachment& fatura) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     "SELECT PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, COALESCE(RELATORIO, '') "
                     "FROM PROGRAMASCONTABIL ORDER BY MENUHORIZONTAL, MENUVERTICAL, SUBMENU, PROGRAMA");
    auto rs = st.executeQuery();
    QStringList linhas;
    while (rs.next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(rs.text(0))
                      .arg(*rs.getInt(1))
                      .arg(*rs.getInt(2))
                      .arg(*rs.getInt(3))
                      .arg(rs.text(4).trimmed());
    return linhas;
}

}  // namespace testing_support
