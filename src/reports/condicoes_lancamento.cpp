/*
 * Builds SQL condition texts that have nothing to bind. `literal` wraps fixed fragments,
 * `literalDeData` renders dates as ISO literals, and cost-centre selections become a BETWEEN or
 * chunked IN lists. Each text is enclosed in parentheses, so callers can join them with AND or OR
 * without regrouping.
 */
#include "reports/condicoes_lancamento.h"

#include <QStringList>

#include <stdexcept>

namespace reports {
namespace {

data::CondicaoSql literal(QString texto) { return data::CondicaoSql{std::move(texto), {}}; }

QString literalDeData(const QDate& dia) {
    // The date is refused before formatting, so no malformed DATE literal reaches the server.
    if (!dia.isValid()) throw std::invalid_argument("condição de lançamentos: data inválida");
    return QStringLiteral("DATE '%1'").arg(dia.toString(Qt::ISODate));
}

}  // namespace

data::CondicaoSql todasAsLinhas() { return literal(QStringLiteral("(1=1)")); }

data::CondicaoSql lancamentosDoPeriodo(const QDate& de, const QDate& ate) {
    const QString a = literalDeData(de);
    const QString b = literalDeData(ate);
    // Both dates are checked for validity before their order, so an invalid date reports that
    // error first. Equal dates give a one-day period.
    if (de > ate) throw std::invalid_argument("condição de lançamentos: período invertido");
    return literal(QStringLiteral("(LANCACONTABIL1.DATA BETWEEN %1 AND %2)").arg(a, b));
}

data::CondicaoSql lancamentosAte(const QDate& dia) {
    return literal(QStringLiteral("(LANCACONTABIL1.DATA <= %1)").arg(literalDeData(dia)));
}

data::CondicaoSql semEncerramento() {
    return literal(QStringLiteral("(LANCACONTABIL1.ENCERRAMENTO IS DISTINCT FROM 'S')"));
}

std::optional<data::CondicaoSql> linhasDosCentros(const costs::CostCentreSelection& selecao, SemCentro semCentro) {
    if (selecao.isNothing()) return std::nullopt;
    switch (selecao.kind()) {
    case costs::CostCentreSelection::Kind::All:
        return todasAsLinhas();
    case costs::CostCentreSelection::Kind::Range:
        // COALESCE reads a line with no centre as 0, so a range starting at 0 also takes the lines
        // without a centre.
        return literal(QStringLiteral("(COALESCE(LANCACONTABIL2.CCUSTO, 0) BETWEEN %1 AND %2)")
                           .arg(selecao.first())
                           .arg(selecao.last()));
    case costs::CostCentreSelection::Kind::List: {
        // The server takes at most 1500 values in one IN list: long selections are split.
        constexpr int kPorLista = 1000;
        QList<int> valores;
        if (semCentro == SemCentro::Inclui || selecao.first() == 0) valores << 0;  // first() 0: centre 0 ticked
        valores += selecao.centres();
        QStringList listas;
        // Values are cut into groups of kPorLista joined with OR. For example, 2300 values give
        // three IN lists of 1000, 1000 and 300.
        for (qsizetype i = 0; i < valores.size(); i += kPorLista) {
            QStringList numeros;
            for (int c : valores.mid(i, kPorLista)) numeros << QString::number(c);
            listas << QStringLiteral("COALESCE(LANCACONTABIL2.CCUSTO, 0) IN (%1)").arg(numeros.join(u','));
        }
        return literal(u'(' + listas.join(QStringLiteral(" OR ")) + u')');
    }
    }
    // Reached only by a kind outside the three handled cases.
    return std::nullopt;
}

}  // namespace reports
