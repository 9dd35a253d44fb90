#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "documents/banco_documentos.h"

namespace documents {

// A file read to become a document's content, or why it may not.
struct ArquivoLido {
    QByteArray conteudo;
    QString extensao;  // EXTENSAO
    QString codigo;    // CODIGO from the file name
    QString erro;      // not empty: refused, nothing to store
    bool ok() const { return erro.isEmpty(); }
};

// Reads a file byte for byte after the size and kind checks (recusaArquivo).
ArquivoLido leArquivoDocumento(const QString& caminho, qint64 limite);

// The folder of this user's working copies (documents opened with their program, PDF copies,
// scanned pages, attachments of queued e-mails): the per-user cache, never the program's
// folder (read-only, shared by every user). Created readable only by the user.
QString pastaDeTrabalho(const QString& subpasta = {});

// A file name made of a document's name and kind that stays inside the folder it is written to:
// separators, control and reserved characters become "_", leading dots and blanks are dropped,
// the length is bounded; an empty kind is "Jpg" (a JPEG picture), an empty name "documento".
QString nomeDeArquivo(const QString& nome, const QString& extensao);

// Writes bytes to `caminho` whole or not at all. Empty string on success, else the message.
QString gravaArquivo(const QString& caminho, const QByteArray& conteudo);

// "Exportar tudo": every document of the list into `pasta`, under its safe name; a name already
// used (by an earlier document of the list or a file in the folder) takes " (NUMERO)" before
// the extension, so no document overwrites another. Returns the paths written; on a failure
// throws RegraDocumento with the message (the files written until then stay).
QStringList exportaTodos(const BancoDocumentos& banco, const std::vector<Documento>& docs, const QString& pasta);

// The working copy of a document to open with the system's program (or to attach to an
// e-mail): written under pastaDeTrabalho(subpasta), named after its number and name so two
// documents never share a copy, rewritten whenever the content differs.
QString copiaDeTrabalho(const Documento& d, const QByteArray& conteudo, const QString& subpasta);

// Kinds whose opening runs something (a program, a script, a launcher): opening them asks first.
bool tipoExecutavel(const QString& extensao);

}  // namespace documents
