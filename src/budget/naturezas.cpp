/*
 * Reads the finance module's natures of operation and departments within the caller's transaction,
 * trimming the text columns and turning null numbers into 0.
 */
#include "budget/naturezas.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace budget {

std::vector<NaturezaOperacao> leNaturezas(fb::Attachment& fin, fb::Transaction& tx) {
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT CUSTOS, CONTAS, A_NOME, TIPOCUSTO, CONTABILX, LISTAR FROM CUSTOS"
                                    " WHERE CUSTOS > 0 ORDER BY CONTAS, CUSTOS"));
    auto rs = st.executeQuery();
    std::vector<NaturezaOperacao> r;
    while (rs.next())
        r.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2).trimmed(), rs.text(3).trimmed(),
                     rs.text(4).trimmed(), rs.text(5).trimmed().toUpper() == u"S"});
    return r;
}

std::vector<Departamento> leDepartamentos(fb::Attachment& fin, fb::Transaction& tx) {
    fb::Statement st(fin, tx, QStringLiteral("SELECT DEPTO, A_NOME FROM DEPARTAMENTO WHERE DEPTO >= 0 ORDER BY DEPTO"));
    auto rs = st.executeQuery();
    std::vector<Departamento> r;
    while (rs.next()) r.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed()});
    return r;
}

}  // namespace budget
