/*
 * Queues a document e-mail rather than sending it. enfileiraEmailDocumento copies the sender's
 * mail settings from the user's USUARIOS row into a new SERVIDOREMAIL row marked ENVIADO 'N', with
 * an HTML body from corpoEmailDocumento, and returns the row's INDICE. The read and the insert
 * share one transaction, committed only after the insert.
 */
#include "documents/email_documento.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "documents/banco_documentos.h"

namespace documents {

QString corpoEmailDocumento(const QString& descricao, const QString& empresa) {
    // Both texts are HTML-escaped before going into the markup, so characters such as < or & show
    // as text.
    const QString d = descricao.toHtmlEscaped();
    const QString e = empresa.toHtmlEscaped();
    return QStringLiteral("<html><body><hl><br>Segue(m) em Anexo(s) Documenta&ccedil;&atilde;o Eletr&ocirc;nica. <br><br>") + d +
           QStringLiteral("<br><br>") + QStringLiteral("AVISO DE CONFIDENCIALIDADE<br>") +
           QStringLiteral("<font size=\"1\">Esta mensagem e seus anexos são de uso exclusivo de pessoas e entidades autorizadas pela<br>") +
           e + QStringLiteral(" e podem conter informa&ccedil;ões confidenciais e/ou privilegiadas.<br>") +
           QStringLiteral("É proibido revelar, alterar, copiar, divulgar ou se beneficiar, direta ou indiretamente, destas <br>") +
           QStringLiteral("informa&ccedil;ões sem a autorização de seus autores. Se você recebeu este e-mail por engano, <br>") +
           QStringLiteral("por favor, informe o remetente e apague a mensagem imediatamente. A ") + e + QStringLiteral("<br>") +
           QStringLiteral(" se reserva o direito de pleitear ressarcimento pelos prejuízos decorrentes do uso indevido das informa&ccedil;ões<br>") +
           QStringLiteral("e de requerer a aplica&ccedil;ão das penalidades cabíveis.</font></body></html>");
}

int enfileiraEmailDocumento(fb::Attachment& fatura, const EmailDocumento& email) {
    const QString destino = email.destinatario.trimmed();
    // A blank recipient is refused before any database work.
    if (destino.isEmpty()) throw RegraDocumento(kClienteSemEmail);
    fb::Transaction tx(fatura);
    fb::Statement le(fatura, tx,
                     QStringLiteral("SELECT A_NOME, SMTP, EMAIL, PORTAEMAIL, EMAILAUTENTIC, EMAILSSL "
                                    "FROM USUARIOS WHERE CODIGO = :C"));
    le.bind("C", email.usuario);
    auto u = le.executeQuery();
    // An unknown user throws before the insert, so no row is written.
    if (!u.next()) throw RegraDocumento(QStringLiteral("Usuário %1 não encontrado.").arg(email.usuario));
    fb::Statement ins(fatura, tx,
                      QStringLiteral("INSERT INTO SERVIDOREMAIL (SMTP, PORTA, EMAILENVIO, NOMEENVIO, SENHA, USUARIO, "
                                     "AUTENTICACAO, SSL, ASSUNTO, EMAILDESTINO, ANEXO, MENSAGEM, DATA, ENVIADO) VALUES "
                                     "(:SMTP, :PORTA, :EMAILENVIO, :NOMEENVIO, NULL, :USUARIO, :AUTENTICACAO, :SSL, "
                                     ":ASSUNTO, :EMAILDESTINO, :ANEXO, :MENSAGEM, CURRENT_TIMESTAMP, 'N') RETURNING INDICE"));
    // Each setting is trimmed and cut to a fixed length (50, 70, 100 or 1 characters), so a longer
    // value is truncated rather than rejected.
    ins.bind("SMTP", u.text("SMTP").trimmed().left(50)).bind("PORTA", u.getInt("PORTAEMAIL"));
    ins.bind("EMAILENVIO", u.text("EMAIL").trimmed().left(70)).bind("NOMEENVIO", u.text("A_NOME").trimmed().left(100));
    ins.bind("USUARIO", email.usuario).bind("AUTENTICACAO", u.text("EMAILAUTENTIC").trimmed().left(1));
    ins.bind("SSL", u.text("EMAILSSL").trimmed().left(1));
    // The user's cursor is closed once its values are bound, before the insert runs in the same
    // transaction.
    u.close();
    // Example: the razão social " MODELO LTDA " gives the subject "MODELO LTDA - DOCUMENTOS", cut
    // to 200 characters.
    ins.bind("ASSUNTO", (email.razaoSocial.trimmed() + QStringLiteral(" - DOCUMENTOS")).left(200));
    ins.bind("EMAILDESTINO", destino.left(250)).bind("ANEXO", email.anexo.left(250));
    ins.bind("MENSAGEM", corpoEmailDocumento(email.descricao, email.razaoSocial));
    ins.execute();
    // INDICE is read from RETURNING before the commit; it is 0 if nothing came back.
    const int indice = ins.returned().getInt(0).value_or(0);
    tx.commit();
    return indice;
}

}  // namespace documents
