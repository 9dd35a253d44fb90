/*
 * Reads, adds, changes and deletes the incidents in ERROSUSER, and lists the users for the listing
 * tab. Each function opens its own transaction. Readers use read-only transactions, and writers
 * commit before returning, so each call is one unit of work.
 */
#include "admin/incidentes_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

std::vector<Incidente> incidentesDoUsuario(fb::Attachment& fatura, int codigo) {
    std::vector<Incidente> r;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT SEQUENCIA, CODIGO, DATA, ACONTECIDO FROM ERROSUSER WHERE CODIGO = :CODIGO "
                                    "ORDER BY DATA DESC, SEQUENCIA DESC"));
    st.bind("CODIGO", codigo);
    auto rs = st.executeQuery();
    while (rs.next())
        r.push_back({rs.getInt64(0).value_or(0), rs.getInt(1).value_or(0), rs.getDate(2).value_or(QDate()), rs.text(3)});
    return r;
}

qint64 incluiIncidente(fb::Attachment& fatura, int codigo, const QDate& data, const QString& acontecido) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("INSERT INTO ERROSUSER (CODIGO, DATA, ACONTECIDO) VALUES (:CODIGO, :DATA, :ACONTECIDO) "
                                    "RETURNING SEQUENCIA"));
    // An invalid date, such as a default-constructed QDate, is stored as today's date.
    st.bind("CODIGO", codigo).bind("DATA", data.isValid() ? data : QDate::currentDate()).bind("ACONTECIDO", acontecido);
    st.execute();
    // The generated key is read from RETURNING before the commit; it is 0 when no value comes
    // back.
    const qint64 chave = st.returned().getInt64("SEQUENCIA").value_or(0);
    tx.commit();
    return chave;
}

void alteraIncidente(fb::Attachment& fatura, qint64 sequencia, const QDate& data, const QString& acontecido) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("UPDATE ERROSUSER SET DATA = :DATA, ACONTECIDO = :ACONTECIDO WHERE SEQUENCIA = :SEQ"));
    // The same date rule as incluiIncidente applies, so clearing the date sets today's date.
    st.bind("DATA", data.isValid() ? data : QDate::currentDate()).bind("ACONTECIDO", acontecido).bind("SEQ", sequencia);
    st.execute();
    tx.commit();
}

void excluiIncidente(fb::Attachment& fatura, qint64 sequencia) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("DELETE FROM ERROSUSER WHERE SEQUENCIA = :SEQ"));
    st.bind("SEQ", sequencia);
    st.execute();
    tx.commit();
}

std::vector<UsuarioListado> usuariosDaListagem(fb::Attachment& fatura, std::optional<int> depto, const QString& coluna,
                                               bool ascendente) {
    // The sort column comes from a fixed list, never from the caller's text.
    static const QStringList colunas = {QStringLiteral("CODIGO"), QStringLiteral("A_NOME"), QStringLiteral("EMAIL"),
                                        QStringLiteral("DIGITAL")};
    // Only these four names can reach the SQL text; "NOME", for example, sorts by A_NOME.
    const QString ordem = colunas.contains(coluna) ? coluna : QStringLiteral("A_NOME");
    std::vector<UsuarioListado> r;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    // DIGITAL is 1 when the user has a USUARIOS_DIGITAL row or non-blank DIGITAL1 text. A NULL
    // ATIVO counts as active. The trailing CODIGO orders rows whose sort column is equal.
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT CODIGO, A_NOME, EMAIL, "
                                    "CASE WHEN EXISTS (SELECT 1 FROM USUARIOS_DIGITAL D WHERE D.CODIGO = U.CODIGO) "
                                    "OR COALESCE(TRIM(U.DIGITAL1), '') <> '' THEN 1 ELSE 0 END AS DIGITAL "
                                    "FROM USUARIOS U WHERE U.CODIGO > 0 AND (U.ATIVO IS NULL OR U.ATIVO <> 'N')") +
                         (depto ? QStringLiteral(" AND U.DEPTO = :DEPTO") : QString()) +
                         QStringLiteral(" ORDER BY %1 %2, CODIGO").arg(ordem, ascendente ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    // :DEPTO exists in the SQL only when its clause was appended, so the binding follows the same
    // condition.
    if (depto) st.bind("DEPTO", *depto);
    auto rs = st.executeQuery();
    while (rs.next())
        r.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2).trimmed(), rs.getInt(3).value_or(0) == 1});
    return r;
}

}  // namespace admin
