#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace fb { class Attachment; }

namespace reports {

// The lines of a book read straight from the database: one SELECT in a read-only transaction
// of its own, fetched as the book pulls them, so that a long book is never held in memory.
class CursorLivro {
public:
    // Prepares `sql`, lets `parametros` bind its values and opens the cursor.
    CursorLivro(fb::Attachment& att, const QString& sql, const std::function<void(fb::Statement&)>& parametros);

    // Moves to the next line; false after the last one.
    bool proxima() { return linhas_->next(); }
    // The current line's columns, in the order of the SELECT.
    const fb::Row& linha() const { return *linhas_; }

private:
    fb::Transaction tx_;
    fb::Statement st_;
    std::optional<fb::ResultSet> linhas_;
};

}  // namespace reports
