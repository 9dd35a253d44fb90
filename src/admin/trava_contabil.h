#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace fb { class Attachment; }

namespace admin {

// The accounting lock date (EMPRESAS.TRAVACONTABIL): a posting dated on or before it cannot be
// inserted, changed or deleted, nor can its lines. nullopt when `data` is allowed; otherwise
// the refusal "Impossível inserir/alterar/excluir lançamento com data inferior a dd/mm/aaaa…".
std::optional<QString> recusaPorTravaContabil(const std::optional<QDate>& trava, const QDate& data);

// The same for the company `empresa` read from the main database (company 1 when that
// company does not exist).
std::optional<QString> verificaTravaContabil(fb::Attachment& fatura, int empresa, const QDate& data);

}  // namespace admin
