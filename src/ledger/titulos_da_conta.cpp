/*
 * Reads from the finance database what one account's supplier owes and was paid. It first finds
 * the supplier whose register carries the account's code. It then reads that supplier's payable
 * parcels in the period, and last the advances paid to it in the same period. All three queries
 * run in the one read-only transaction tx, and the totals are summed while the parcels are read.
 */
#include "ledger/titulos_da_conta.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

TitulosDaConta leTitulosDaConta(fb::Attachment& financeiro, const FiltroTitulos& f) {
    TitulosDaConta r;
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    {
        // The code is matched against either CONTABILX or CONTABILX1; when several suppliers carry
        // it, FIRST 1 with the ORDER BY takes the lowest FORNECEDOR.
        fb::Statement st(financeiro, tx, QStringLiteral("SELECT FIRST 1 FORNECEDOR FROM CADASTRO "
                                                        "WHERE CONTABILX = :C OR CONTABILX1 = :C ORDER BY FORNECEDOR"));
        st.bind(QStringLiteral("C"), f.contas.trimmed());
        auto rs = st.executeQuery();
        if (rs.next()) r.fornecedor = rs.getInt(0);
    }
    // No supplier, or either date invalid, returns with empty lists and the totals at their
    // defaults.
    if (!r.fornecedor || !f.de.isValid() || !f.ate.isValid()) return r;
    // The period's dates are whole days: the upper bound includes its last minute.
    const QString data = f.porVencimento ? QStringLiteral("CPR2.VENCIMENTO") : QStringLiteral("CPR1.EMISSAO");
    // %1 is only ever one of the two literal column names above, so both the period test and the
    // ordering follow the chosen date.
    QString sql = QStringLiteral(
        "SELECT CPR1.NUMEROCPR, CPR1.DOCUMENTO, CPR1.EMISSAO, CPR2.VENCIMENTO, CPR2.DATABAIXA, CPR2.PARCELA, "
        "CPR2.DESCONTOPARCELA, CPR2.ACRESCIMOPARCELA FROM CPR1 INNER JOIN CPR2 ON CPR2.NUMEROCPR = CPR1.NUMEROCPR "
        "WHERE CPR1.TIPO = 'P' AND CPR1.CLIFOR = :F AND %1 BETWEEN :DE AND :ATE ").arg(data);
    // Without a settlement account, parcels count whatever account they were settled in.
    if (f.contaBaixa) sql += QStringLiteral("AND CPR2.CONTABAIXA = :BAIXA ");
    sql += QStringLiteral("ORDER BY %1, CPR1.NUMEROCPR, CPR2.NUMERO").arg(data);
    {
        fb::Statement st(financeiro, tx, sql);
        st.bind(QStringLiteral("F"), *r.fornecedor);
        st.bind(QStringLiteral("DE"), f.de);
        st.bind(QStringLiteral("ATE"), f.ate);
        if (f.contaBaixa) st.bind(QStringLiteral("BAIXA"), *f.contaBaixa);
        auto rs = st.executeQuery();
        while (rs.next()) {
            ParcelaTitulo p;
            p.titulo = rs.getInt("NUMEROCPR").value_or(0);
            p.documento = rs.text("DOCUMENTO").trimmed();
            p.emissao = rs.getDate("EMISSAO").value_or(QDate());
            p.vencimento = rs.getDate("VENCIMENTO").value_or(QDate());
            p.baixa = rs.getDate("DATABAIXA").value_or(QDate());
            p.valor = money::Money::fromDouble(rs.getDouble("PARCELA").value_or(0));
            r.totalTitulos = r.totalTitulos + p.valor;
            // A parcel with a settlement date adds its net amount to totalPago: a parcel of 100
            // with a discount of 5 and a surcharge of 2 gives 97. Any other parcel adds its full
            // value to totalEmAberto. totalTitulos takes the full value either way.
            if (p.baixa.isValid()) {
                p.pago = p.valor - money::Money::fromDouble(rs.getDouble("DESCONTOPARCELA").value_or(0)) +
                         money::Money::fromDouble(rs.getDouble("ACRESCIMOPARCELA").value_or(0));
                r.totalPago = r.totalPago + p.pago;
            } else {
                r.totalEmAberto = r.totalEmAberto + p.valor;
            }
            r.parcelas.push_back(p);
        }
    }
    // Advances are filtered only by supplier and by DATA1 in the period, not by the date choice or
    // the settlement account.
    fb::Statement st(financeiro, tx, QStringLiteral("SELECT NUMERO, DATA1, VALOR FROM MOVIMEN WHERE PAGANTEC = 'S' "
                                                    "AND CODPORTADOR = :F AND DATA1 BETWEEN :DE AND :ATE ORDER BY DATA1, NUMERO"));
    st.bind(QStringLiteral("F"), *r.fornecedor);
    st.bind(QStringLiteral("DE"), f.de);
    st.bind(QStringLiteral("ATE"), f.ate);
    auto rs = st.executeQuery();
    while (rs.next())
        r.adiantamentos.push_back({rs.getInt("NUMERO").value_or(0), rs.getDate("DATA1").value_or(QDate()),
                                   money::Money::fromDouble(rs.getDouble("VALOR").value_or(0))});
    return r;
}

}  // namespace ledger
