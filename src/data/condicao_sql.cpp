/*
 * Combines bound WHERE fragments. The AND of two conditions concatenates both texts and both value
 * lists in that order, and aplica binds every pair by its placeholder name.
 */
#include "data/condicao_sql.h"

#include <stdexcept>

#include "data/fb/statement.h"

namespace data {

void CondicaoSql::aplica(fb::Statement& st) const {
    // A name that appears in both lists of a joined condition is bound twice, in list order.
    for (const auto& [nome, valor] : valores) st.bind(nome, valor);
}

CondicaoSql CondicaoSql::operator&&(const CondicaoSql& outra) const {
    CondicaoSql junta{QStringLiteral("(%1 AND %2)").arg(texto, outra.texto), valores};
    junta.valores += outra.valores;
    return junta;
}

const QString& CondicaoSql::textoLiteral() const {
    if (!valores.isEmpty()) throw std::logic_error("CondicaoSql: condição com valores a ligar usada como texto");
    return texto;
}

}  // namespace data
