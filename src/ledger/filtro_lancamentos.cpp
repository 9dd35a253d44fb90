/*
 * Builds the SQL fragments of the posting review filter and checks a filter before it is used.
 * condicaoDoPeriodo gives the inclusive date range on the header table, and condicaoExtra gives
 * one " AND " term per filled criterion, each with its own named parameters, so a caller appends
 * the second text to the first and binds both value lists. condicaoExtra adds a range term only
 * when both bounds are present and never checks their order. validaFiltroLancamentos refuses a
 * half-given or reversed range, which condicaoExtra would otherwise drop or pass through
 * unchanged.
 */
#include "ledger/filtro_lancamentos.h"

#include "data/common/texto.h"
#include "data/fb/statement.h"

namespace ledger {

// Only the dates are set; every other member keeps its default, so condicaoExtra adds no term for
// this filter.
FiltroLancamentos FiltroLancamentos::semFiltro() {
    FiltroLancamentos f;
    f.de = QDate(2000, 1, 1);
    f.ate = QDate(2050, 12, 31);
    return f;
}

// With the default tables this gives "LANCACONTABIL1.DATA >= :F_DATA1 AND LANCACONTABIL1.DATA <=
// :F_DATA2"; both ends are inclusive.
data::CondicaoSql condicaoDoPeriodo(const FiltroLancamentos& f, const TabelasLancamento& t) {
    data::CondicaoSql c;
    c.texto = QStringLiteral("%1.DATA >= :F_DATA1 AND %1.DATA <= :F_DATA2").arg(t.cabecalho);
    c.valores = {{QStringLiteral("F_DATA1"), f.de}, {QStringLiteral("F_DATA2"), f.ate}};
    return c;
}

data::CondicaoSql condicaoExtra(const FiltroLancamentos& f, const TabelasLancamento& t) {
    data::CondicaoSql c;
    // Every term opens with " AND " so the text can follow the period condition directly; with no
    // criterion set, texto stays empty.
    auto termo = [&c](const QString& texto) { c.texto += QStringLiteral(" AND ") + texto; };
    if (f.lado != LadoFiltro::Ambos) {
        termo(QStringLiteral("%1.TIPO = :F_TIPO").arg(t.linha));
        // Debito binds "D" and Credito binds "C"; Ambos adds nothing.
        c.valores.append({QStringLiteral("F_TIPO"), f.lado == LadoFiltro::Debito ? QStringLiteral("D") : QStringLiteral("C")});
    }
    // A range term needs both bounds, and one bound alone adds nothing, so validation must refuse
    // that case first.
    if (f.contaDe && f.contaAte) {
        termo(QStringLiteral("(%1.CONTAS BETWEEN :F_CONTA1 AND :F_CONTA2)").arg(t.plano));
        c.valores.append({QStringLiteral("F_CONTA1"), *f.contaDe});
        c.valores.append({QStringLiteral("F_CONTA2"), *f.contaAte});
    }
    if (f.centroDe && f.centroAte) {
        termo(QStringLiteral("(%1.CCUSTO BETWEEN :F_CC1 AND :F_CC2)").arg(t.linha));
        c.valores.append({QStringLiteral("F_CC1"), *f.centroDe});
        c.valores.append({QStringLiteral("F_CC2"), *f.centroAte});
    }
    if (f.somenteImportados) termo(QStringLiteral("(%1.IMPORTADO <> '')").arg(t.cabecalho));
    if (f.transferencias) termo(QStringLiteral("(%1.TRANSFERENCIA = 'S')").arg(t.cabecalho));
    // A history made only of blanks trims to empty and adds no term.
    const QString historico = f.historico.trimmed();
    if (!historico.isEmpty()) {
        // CONTAINING: a substring ignoring case, with no wildcard characters of its own.
        termo(QStringLiteral("(%1.HISTORICO CONTAINING :F_HISTORICO)").arg(t.cabecalho));
        c.valores.append({QStringLiteral("F_HISTORICO"), historico});
    }
    if (f.valorDe && f.valorAte) {
        termo(QStringLiteral("(ARRED2(%1.VALOR) BETWEEN :F_VALOR1 AND :F_VALOR2)").arg(t.linha));
        c.valores.append({QStringLiteral("F_VALOR1"), QVariant::fromValue(*f.valorDe)});
        c.valores.append({QStringLiteral("F_VALOR2"), QVariant::fromValue(*f.valorAte)});
    }
    return c;
}

QString validaFiltroLancamentos(const FiltroLancamentos& f) {
    // The checks run in this order and the first one that fails gives the message; an empty result
    // means the filter can be applied.
    if (!f.de.isValid() || !f.ate.isValid()) return QStringLiteral("Informe as datas inicial e final.");
    if (f.de > f.ate) return QStringLiteral("A data inicial é posterior à data final.");
    if (f.contaDe.has_value() != f.contaAte.has_value() ||
        (f.contaDe && (!data::SoTemDigitos(*f.contaDe) || !data::SoTemDigitos(*f.contaAte))))
        return QStringLiteral("Informe as contas inicial e final.");
    // Account codes are compared as text, so "9" counts as after "10" and that pair is refused.
    if (f.contaDe && *f.contaDe > *f.contaAte) return QStringLiteral("A conta inicial é posterior à conta final.");
    if (f.centroDe.has_value() != f.centroAte.has_value())
        return QStringLiteral("Informe os centros de custo inicial e final.");
    if (f.centroDe && *f.centroDe > *f.centroAte)
        return QStringLiteral("O centro de custo inicial é posterior ao final.");
    if (f.valorDe.has_value() != f.valorAte.has_value()) return QStringLiteral("Informe os dois valores da faixa.");
    // Equal bounds pass, because only a strictly smaller upper value is refused.
    if (f.valorDe && *f.valorAte < *f.valorDe) return QStringLiteral("O valor inicial é maior que o valor final.");
    return {};
}

}  // namespace ledger
