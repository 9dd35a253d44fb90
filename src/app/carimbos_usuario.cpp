/*
 * Stamps a user's sign-on and sign-off in USUARIOS and reads back the shortcut-bar flag; each
 * function opens its own transaction and commits it before returning.
 */
#include "app/carimbos_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace app {

void GuardaLoginUser(fb::Attachment& fatura, int codigo, const QString& ip, const QDateTime& agora) {
    // With an empty IP the IP column is left out of the statement and :IP is bound to an empty
    // QVariant; with a known IP the one :IP parameter fills both IPLOCAL and IP.
    const bool ipConhecido = !ip.isEmpty();
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("UPDATE USUARIOS SET IPLOCAL = :IP, ") +
                         (ipConhecido ? QStringLiteral("IP = :IP, ") : QString()) +
                         QStringLiteral("DATAENTRADA = :HOJE, HORAENTRADA = :AGORA, DATASAIDA = NULL, HORASAIDA = NULL "
                                        "WHERE CODIGO = :CODIGO"));
    st.bind(QStringLiteral("IP"), ipConhecido ? QVariant(ip) : QVariant());
    // HOJE gets the date at the start of the day and AGORA the full timestamp.
    st.bind("HOJE", agora.date().startOfDay());
    st.bind("AGORA", agora);
    st.bind("CODIGO", codigo);
    st.execute();
    tx.commit();
}

void registraSaidaUsuario(fb::Attachment& fatura, int codigo, bool barraVisivel, const QDateTime& agora) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("UPDATE USUARIOS SET IPLOCAL = NULL, IP = NULL, DATASAIDA = :HOJE, "
                                    "HORASAIDA = :AGORA, BARRAPROG = :BARRA WHERE CODIGO = :CODIGO"));
    st.bind("HOJE", agora.date().startOfDay());
    st.bind("AGORA", agora);
    st.bind("BARRA", barraVisivel ? QStringLiteral("S") : QStringLiteral("N"));
    st.bind("CODIGO", codigo);
    st.execute();
    tx.commit();
}

bool barraAtalhoDoUsuario(fb::Attachment& fatura, int codigo) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT BARRAPROG FROM USUARIOS WHERE CODIGO = :CODIGO"));
    st.bind("CODIGO", codigo);
    auto rs = st.executeQuery();
    // A missing row, or any text but N after trimming and upper-casing (so " n " counts as N),
    // keeps the bar shown.
    const bool esconde = rs.next() && rs.text(0).trimmed().toUpper() == u"N";
    tx.commit();
    return !esconde;
}

}  // namespace app
