/*
 * Decides whether a posting date is blocked by the accounting lock. The pure check compares
 * against a lock date it is given, while the database variant first reads the lock of the company,
 * or of company 1, in its own transaction.
 */
#include "admin/trava_contabil.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

std::optional<QString> recusaPorTravaContabil(const std::optional<QDate>& trava, const QDate& data) {
    // No lock, an invalid lock or a date after the lock lets the posting through. A date equal to
    // the lock is refused: with lock 31/01/2024, data 31/01/2024 gets the message and 01/02/2024
    // gets nullopt.
    if (!trava || !trava->isValid() || *trava < data) return std::nullopt;
    return QStringLiteral("Impossível inserir/alterar/excluir lançamento com data inferior a ") +
           trava->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r") +
           QStringLiteral("Definido em Cadastro da Empresa");
}

std::optional<QString> verificaTravaContabil(fb::Attachment& fatura, int empresa, const QDate& data) {
    fb::Transaction tx(fatura);
    // The IN list can match both the asked company and company 1. The CASE sorts the asked company
    // first, so FIRST 1 keeps it, and company 1 answers only when the asked code has no row.
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT FIRST 1 TRAVACONTABIL FROM EMPRESAS WHERE CODIGO IN (:EMPRESA, 1) "
                                    "ORDER BY CASE WHEN CODIGO = :EMPRESA THEN 0 ELSE 1 END"));
    st.bind("EMPRESA", empresa);
    fb::ResultSet rs = st.executeQuery();
    // When neither company has a row, there is no lock to apply.
    if (!rs.next()) return std::nullopt;
    return recusaPorTravaContabil(rs.getDate("TRAVACONTABIL"), data);
}

}  // namespace admin
