#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace fb { class Attachment; class Transaction; }

// Names of tables, columns and generators that a routine places in SQL text are accepted
// only when they are plain identifiers that exist in the database's own catalogue: the
// whitelist is the schema itself. Values never go into the text; they are bound.
namespace data {

class IdentificadorInvalido : public std::invalid_argument {
public:
    explicit IdentificadorInvalido(const QString& nome);
};

void ExigeTabela(fb::Attachment& att, fb::Transaction& tx, const QString& tabela);
void ExigeColuna(fb::Attachment& att, fb::Transaction& tx, const QString& tabela, const QString& coluna);
void ExigeGerador(fb::Attachment& att, fb::Transaction& tx, const QString& gerador);
// The columns of a table, upper case, in their order.
QStringList ColunasDaTabela(fb::Attachment& att, fb::Transaction& tx, const QString& tabela);
// The columns of a table that may not be left empty (NOT NULL in the column or its domain).
QStringList ColunasObrigatorias(fb::Attachment& att, fb::Transaction& tx, const QString& tabela);

}  // namespace data
