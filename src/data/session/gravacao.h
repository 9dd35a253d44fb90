#pragma once

#include <QString>
#include <QVariant>

#include "data/session/registro.h"

namespace fb { class Attachment; }

// Commit-and-return: every change of a shared dataset is written in its own transaction,
// committed at once, and the row is read back by its key, so what the window shows after
// "Gravar" is what the database holds (with the key and defaults the server assigned).
namespace data {

// Inserts the row's columns (those the table has; unknown names are refused) and returns the
// stored row. A key left NULL is assigned by the server's trigger and read back.
Registro IncluiERetorna(fb::Attachment& att, const QString& tabela, const QString& chave, const Registro& linha);

// Updates the row whose `chave` equals the row's key value with the row's other columns and
// returns the stored row. The key must be in the row.
Registro AlteraERetorna(fb::Attachment& att, const QString& tabela, const QString& chave, const Registro& linha);

// Deletes the row with that key and commits. Returns whether a row was deleted.
bool ExcluiEConfirma(fb::Attachment& att, const QString& tabela, const QString& chave, const QVariant& valorChave);

// Reads one row by key ("" when absent).
Registro LeRegistro(fb::Attachment& att, const QString& tabela, const QString& chave, const QVariant& valorChave);

}  // namespace data
