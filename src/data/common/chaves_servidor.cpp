/*
 * Reads two values from the server: the next provisional key from a generator, and the current
 * time, each in its own read-only transaction.
 */
#include "data/common/chaves_servidor.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

qint64 ProximoCodigo(fb::Attachment& att, const QString& gerador) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    return att.generatorValue(tx, gerador, 0) + 1;
}

QDateTime HoraServidor(fb::Attachment& fatura) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, "SELECT * FROM AGORA");
    auto rs = st.executeQuery();
    // No row or a null column gives an invalid QDateTime.
    return rs.next() ? rs.getDateTime(0).value_or(QDateTime()) : QDateTime();
}

}  // namespace data
