/*
 * Builds the message for a lock conflict. The transaction number is parsed from the server text,
 * the monitoring tables of the same database give the remote address of the holder, and both are
 * folded into the text the user sees.
 */
#include "data/connection/diagnostico_trava.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

std::optional<TransacaoEmConflito> transacaoDaMensagem(const QString& msg) {
    const QString marker = QStringLiteral("number is ");
    int p = msg.indexOf(marker);
    if (p < 0) return std::nullopt;
    TransacaoEmConflito t;
    t.texto = msg.mid(p + marker.size(), 30);
    QString digits;
    // Only the leading digits count: for "123\n..." the number is 123. Text that starts with no
    // digit fails toLongLong and gives nullopt.
    for (QChar c : t.texto.trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    bool ok = false;
    t.numero = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return t;
}

std::optional<QString> enderecoDaTransacao(fb::Attachment& att, qint64 transacao) {
    // The monitoring tables are read in a short read-only transaction, and only the first matching
    // row is used.
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT m1.MON$TRANSACTION_ID, m1.MON$ATTACHMENT_ID, m2.MON$REMOTE_ADDRESS "
                                    "FROM MON$TRANSACTIONS m1 "
                                    "INNER JOIN MON$ATTACHMENTS m2 ON m1.MON$ATTACHMENT_ID = m2.MON$ATTACHMENT_ID "
                                    "WHERE m1.MON$TRANSACTION_ID = :ID"));
    st.bind("ID", transacao);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.text("MON$REMOTE_ADDRESS");
}

QString mensagemDeTrava(const TransacaoEmConflito& t, const std::optional<QString>& endereco) {
    QString text = QStringLiteral("A ação que você está tentando está travado por outro usuário.\r");
    // Lines are separated by \r, and the address line is left out when the address is unknown.
    if (endereco) text += QStringLiteral("I.P. número: ") + *endereco + QStringLiteral("\r");
    return text + QStringLiteral("Tente novamente mais tarde. Ou entre em Contato com o a T.I. (CPD)") +
           QStringLiteral("\r") + QStringLiteral("Transação: ") + t.texto;
}

}  // namespace data
