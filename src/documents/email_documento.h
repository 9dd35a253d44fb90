#pragma once

#include <QString>

namespace fb { class Attachment; }

namespace documents {

inline const QString kClienteSemEmail = QStringLiteral("Cliente não possui email cadastrado.");
inline const QString kEnvioConcluido = QStringLiteral("Concluído envio de Documento!");
inline const QString kTituloEnvio = QStringLiteral("Envio de E-Mail");

// The HTML body of a document's e-mail; the description and the company name are escaped
// (typed text never becomes markup).
QString corpoEmailDocumento(const QString& descricao, const QString& empresa);

struct EmailDocumento {
    int usuario = 0;          // the sender: his SMTP settings in USUARIOS
    QString destinatario;
    QString razaoSocial;      // of the current company
    QString descricao;        // the document's observations
    QString anexo;            // path of the saved document
};

// Queues the e-mail in the outbox SERVIDOREMAIL of the main database, which the suite's mail
// service drains: SMTP, PORTA, EMAILENVIO, NOMEENVIO, USUARIO, AUTENTICACAO, SSL from the
// sender's settings, ASSUNTO = company + " - DOCUMENTOS", the address, the attachment and the
// body. The SMTP password is not copied into the queue: the row names the sender (USUARIO),
// whose settings hold it. An empty address throws RegraDocumento(kClienteSemEmail). Returns
// the row's INDICE.
int enfileiraEmailDocumento(fb::Attachment& fatura, const EmailDocumento& email);

}  // namespace documents
