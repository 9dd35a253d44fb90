/*
 * Runs the login reminder queries against the billing database, each in its own transaction. Three
 * of the functions only read. tomaMensagemAoUsuario reads the user's pending message and clears it
 * in the same transaction, committing only when there was text.
 */
#include "app/lembretes_login.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace app {

bool querAniversariantes(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT INFORME2 FROM USUARIOS WHERE CODIGO = :C"));
    st.bind("C", usuario);
    auto rs = st.executeQuery();
    // Only an exact "S" after trimming counts. A missing user row or any other value means no.
    return rs.next() && rs.text(0).trimmed() == QStringLiteral("S");
}

QString lembreteAniversariantes(fb::Attachment& fatura, const QDate& hoje) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT Usuarios.A_NOME, Depto.NOME FROM USUARIOS Usuarios "
                                    "INNER JOIN DEPTO Depto ON (Depto.DEPTO = Usuarios.DEPTO) "
                                    "WHERE EXTRACT(DAY FROM Usuarios.NASCIMENTO) = :DIA "
                                    "AND EXTRACT(MONTH FROM Usuarios.NASCIMENTO) = :MES "
                                    "AND Usuarios.ATIVO <> 'N' ORDER BY Usuarios.A_NOME"));
    // Matching by day and month ignores the year, so a user born on 29 February is listed only in
    // leap years. The inner join leaves out users whose DEPTO has no row.
    st.bind("DIA", hoje.day()).bind("MES", hoje.month());
    auto rs = st.executeQuery();
    QString lista;
    while (rs.next())
        lista += rs.text(0) + QStringLiteral("\r") + QStringLiteral("Departamento: ") + rs.text(1) + QStringLiteral("\r");
    if (lista.isEmpty()) return {};
    return QStringLiteral("Lembrete! Aniversariantes na data de hoje!\rUsuários do Sistema:\r") + lista;
}

bool temCartasNaoLidas(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT FIRST 1 Carta.LIDA FROM CARTA Carta "
                                    "WHERE Carta.PARA = :USUARIO AND (Carta.LIDA <> 'S' OR Carta.LIDA IS NULL)"));
    st.bind("USUARIO", usuario);
    auto rs = st.executeQuery();
    return rs.next();
}

QString tomaMensagemAoUsuario(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT OBSERVACAO FROM USUARIOS WHERE CODIGO = :C"));
    st.bind("C", usuario);
    auto rs = st.executeQuery();
    const QString texto = rs.next() ? rs.text(0) : QString();
    // The result set is closed before the UPDATE runs in the same transaction.
    rs.close();
    // A blank or whitespace-only message returns empty without updating or committing.
    if (texto.trimmed().isEmpty()) return {};
    fb::Statement limpa(fatura, tx, QStringLiteral("UPDATE USUARIOS SET OBSERVACAO = NULL WHERE CODIGO = :C"));
    limpa.bind("C", usuario);
    limpa.execute();
    // The commit comes before the text is returned, so the message is cleared whether or not the
    // caller manages to show it.
    tx.commit();
    return QStringLiteral("Mensagem ao Usuário\r\r") + texto;
}

}  // namespace app
