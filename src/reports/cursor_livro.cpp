/*
 * Opens a read-only transaction, prepares the SELECT in it, binds through the callback and only
 * then executes, keeping the result set.
 */
#include "reports/cursor_livro.h"

#include "data/fb/attachment.h"

namespace reports {

CursorLivro::CursorLivro(fb::Attachment& att, const QString& sql,
                         const std::function<void(fb::Statement&)>& parametros)
    : tx_(att, fb::Transaction::Mode::ReadOnly), st_(att, tx_, sql) {
    parametros(st_);
    linhas_.emplace(st_.executeQuery());
}

}  // namespace reports
