/*
 * Finds the key of the row a one-row window moves to. Table and key names are checked against the
 * catalogue by ExigeColuna before being pasted upper-cased into the SQL text. The current key
 * always travels as the bound parameter V. All queries of one call share a single read-only
 * transaction.
 */
#include "data/common/navegar.h"

#include "data/common/identificadores.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

namespace {

// Binds V only when the statement declares it, so the parameterless MIN query can share this
// helper; no row at all gives nullopt.
std::optional<qint64> umaChave(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const QVariant& valor = {}) {
    fb::Statement st(att, tx, sql);
    if (st.hasParameter(QStringLiteral("V"))) st.bind("V", valor);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.getInt64(0);
}

}  // namespace

ResultadoNavegacao Navegar(fb::Attachment& att, const QString& tabela, const QString& chave, const QString& gerador,
                           qint64 atual, Direcao direcao) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    ExigeColuna(att, tx, tabela, chave);
    const QString t = tabela.toUpper();
    const QString k = chave.toUpper();
    switch (direcao) {
    case Direcao::Primeiro:
        return {umaChave(att, tx, QStringLiteral("SELECT MIN(%1) FROM %2").arg(k, t)), {}};
    case Direcao::Anterior: {
        const auto anterior = umaChave(
            att, tx, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 < :V ORDER BY %1 DESC").arg(k, t), atual);
        if (anterior) return {anterior, {}};
        return {atual, kJaNoPrimeiro};
    }
    case Direcao::Proximo: {
        const auto proximo = umaChave(
            att, tx, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 > :V ORDER BY %1").arg(k, t), atual);
        if (proximo) return {proximo, {}};
        return {atual, kJaNoUltimo};
    }
    case Direcao::Ultimo: {
        ExigeGerador(att, tx, gerador);
        // The query takes the row at the generator's value or the nearest lower key, and keys
        // above that value are passed over. With generator value 120 and rows 118 and 121, the
        // result is 118.
        const qint64 topo = att.generatorValue(tx, gerador.toUpper(), 0);
        const auto ultimo = umaChave(
            att, tx, QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 <= :V ORDER BY %1 DESC").arg(k, t), topo);
        return {ultimo, {}};
    }
    }
    // Reached only for a Direcao value outside the four enumerators, e.g. one cast from an
    // unexpected Tag number.
    return {atual, {}};
}

}  // namespace data
