/*
 * Sums the cost-split shares of a period's movements by nature, department and entry flag, and
 * hands each total to a callback. It first reads the period's movement numbers from MOVIMEN, then
 * reads MOVCUSTOS over the range of those numbers and keeps only shares whose number was in the
 * first list. Membership is answered from a dense table when the numbers lie close together,
 * otherwise by binary search. Amounts are summed as whole cents.
 */
#include "budget/movimentos_por_natureza.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace budget {

namespace movimentos_natureza {

// The shares carry two decimals: the exact rounding of Money is needed only near a half cent.
qint64 centavosDe(double valor) {
    // For example, 12.34 gives x near 1234.0000001, within 0.25 of 1234, so the result is 1234
    // cents. Only values a quarter cent or more off a whole cent, or of magnitude 1e12 or more, go
    // through Money's rounding.
    const double x = valor * 100.0;
    const double r = std::nearbyint(x);
    if (std::fabs(x - r) < 0.25 && std::fabs(valor) < 1e12) return qint64(r);
    return money::Money::fromDouble(valor).cents();
}

}  // namespace movimentos_natureza

void somaMovimentosPorNatureza(fb::Attachment& fin, fb::Transaction& tx, const QDate& de, const QDate& ate,
                               MovimentosContados quais,
                               const std::function<void(int, int, bool, money::Money)>& soma) {
    using namespace movimentos_natureza;
    // The movements of the period, by number: (number, entry?).
    std::vector<std::pair<qint64, bool>> movimentos;
    {
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT NUMERO, IIF(TIPO = 'E', 1, 0) FROM MOVIMEN WHERE DATA1 BETWEEN :DE AND :ATE%1")
                             .arg(quais == MovimentosContados::SaidasSemTransferencia
                                      ? QStringLiteral(" AND TIPO = 'S' AND TRANSFBANCARIA IS NULL")
                                      : QString()));
        st.bind("DE", de).bind("ATE", ate);
        auto rs = st.executeQuery();
        while (rs.next()) movimentos.emplace_back(rs.getInt64(0).value_or(0), rs.getInt(1).value_or(0) == 1);
    }
    // A period without movements produces no callback at all.
    if (movimentos.empty()) return;
    std::sort(movimentos.begin(), movimentos.end());
    // After sorting, the smallest and largest numbers sit at the ends and bound both the share
    // query and the table.
    const qint64 primeiro = movimentos.front().first, ultimo = movimentos.back().first;
    // Numbers given in order leave few gaps: then a table by number answers at once (-1: not
    // of the period, 0 exit, 1 entry); otherwise a search in the sorted list.
    std::vector<signed char> porNumero;
    // The table is used when the span is below four times the count. For 1000 movements numbered
    // 5000–7999, the span of 2999 is below 4000, so a 3000-entry table is built. The sorted list
    // is then freed and lookups use the table only.
    if (ultimo - primeiro < qint64(movimentos.size()) * 4) {
        porNumero.assign(size_t(ultimo - primeiro + 1), -1);
        for (const auto& [numero, entrada] : movimentos) porNumero[size_t(numero - primeiro)] = entrada ? 1 : 0;
        movimentos.clear();
        movimentos.shrink_to_fit();
    }
    auto tipoDe = [&](qint64 numero) -> int {
        if (numero < primeiro || numero > ultimo) return -1;
        if (!porNumero.empty()) return porNumero[size_t(numero - primeiro)];
        // Searching for (numero, false) reaches the first pair with that number, whatever its
        // entry flag.
        auto it = std::lower_bound(movimentos.begin(), movimentos.end(), std::make_pair(numero, false));
        if (it == movimentos.end() || it->first != numero) return -1;
        return it->second ? 1 : 0;
    };

    // Summed by (nature, department, entry?) before anything is handed on.
    struct Chave {
        int custos, depto;
        bool entrada;
        bool operator==(const Chave&) const = default;
    };
    struct HashChave {
        size_t operator()(const Chave& c) const {
            // Hash collisions only cost time; equality still compares all three fields.
            return std::hash<qint64>()((qint64(c.custos) << 32) ^ (qint64(c.depto) << 1) ^ qint64(c.entrada));
        }
    };
    std::unordered_map<Chave, qint64, HashChave> somas;
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT NUMERO, CUSTOS, COALESCE(DEPTO, 0), VALOR FROM MOVCUSTOS "
                                    "WHERE NUMERO BETWEEN :N1 AND :N2"));
    // The number range can take in shares of movements outside the period; tipoDe returns -1 for
    // those and they are skipped.
    st.bind("N1", primeiro).bind("N2", ultimo);
    auto rs = st.executeQuery();
    while (rs.next()) {
        const int tipo = tipoDe(rs.getInt64(0).value_or(0));
        if (tipo < 0) continue;
        // A NULL nature counts as 0, a NULL department becomes 0 through COALESCE, and a NULL
        // value adds nothing.
        somas[Chave{rs.getInt(1).value_or(0), rs.getInt(2).value_or(0), tipo == 1}] +=
            centavosDe(rs.getDouble(3).value_or(0));
    }
    // Totals reach the callback in the hash map's unspecified order, with each key reported once.
    for (const auto& [chave, centavos] : somas)
        soma(chave.custos, chave.depto, chave.entrada, money::Money::fromCents(centavos));
}

}  // namespace budget
