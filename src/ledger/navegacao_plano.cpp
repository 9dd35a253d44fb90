/*
 * Steps through the chart by reduced code (CODIGOCONTABIL), one read-only transaction per call.
 * Each step is a single MIN or MAX query run by umCodigo. When there is nowhere to go, the result
 * stays on the current account and carries the window's warning.
 */
#include "ledger/navegacao_plano.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

namespace {

// Runs a query that yields one integer. :K is bound only when k is non-null, so queries without
// the parameter can use the default. Returns nullopt when no row comes back, otherwise what getInt
// gives for the first column.
std::optional<int> umCodigo(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const QVariant& k = {}) {
    fb::Statement st(att, tx, sql);
    if (!k.isNull()) st.bind(QStringLiteral("K"), k);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.getInt(0);
}

}  // namespace

Navegacao navegaPlano(fb::Attachment& att, std::optional<int> atual, data::Direcao direcao) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    const auto primeiro = [&] { return umCodigo(att, tx, QStringLiteral("SELECT MIN(CODIGOCONTABIL) FROM PLANOCONTAS")); };
    const auto ultimo = [&] {
        const qint64 gerador = att.generatorValue(tx, QStringLiteral("GEN_PLANOCONTAS"), 0);
        // Last is the highest code not above the generator's current value. For example, a
        // generator at 40 with account 40 deleted and 38 present gives 38.
        auto c = umCodigo(att, tx, QStringLiteral("SELECT MAX(CODIGOCONTABIL) FROM PLANOCONTAS WHERE CODIGOCONTABIL <= :K"),
                          gerador);
        // Falls back to the plain maximum when nothing lies at or below the generator.
        return c ? c : umCodigo(att, tx, QStringLiteral("SELECT MAX(CODIGOCONTABIL) FROM PLANOCONTAS"));
    };
    switch (direcao) {
    case data::Direcao::Primeiro: return {primeiro(), {}};
    case data::Direcao::Ultimo: return {ultimo(), {}};
    case data::Direcao::Anterior:
    case data::Direcao::Proximo: {
        // With nothing shown, previous and next both land on the last account.
        if (!atual) return {ultimo(), {}};
        const bool anterior = direcao == data::Direcao::Anterior;
        auto c = umCodigo(att, tx,
                          anterior ? QStringLiteral("SELECT MAX(CODIGOCONTABIL) FROM PLANOCONTAS WHERE CODIGOCONTABIL < :K")
                                   : QStringLiteral("SELECT MIN(CODIGOCONTABIL) FROM PLANOCONTAS WHERE CODIGOCONTABIL > :K"),
                          *atual);
        if (c) return {c, {}};
        // Nothing lies beyond atual in that direction, so the window keeps it and gets the
        // matching warning.
        return {atual, anterior ? kJaNoInicio : kJaNoFinal};
    }
    }
    // Reached only for a direction value outside the cases above.
    return {atual, {}};
}

}  // namespace ledger
