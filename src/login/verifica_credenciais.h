#pragma once

#include <QString>
#include <variant>

namespace fb { class Attachment; }

struct UsuarioVerificado {
    int codigo = 0;
    QString nome;
};

enum class FalhaDeLogin { UsuarioInexistente, UsuarioBloqueado, SenhaInvalida };

// Checks a user's password against the main database. A user blocked ("B") or deactivated
// ("N") is refused whatever the password. A legacy plain password that matches is replaced
// by its hash at once, so it is accepted in the clear only this one time.
std::variant<UsuarioVerificado, FalhaDeLogin> verificaCredenciais(fb::Attachment& fatura, int codigo,
                                                                  const QString& senha);

// Stores a new password (as its hash) for a user.
void gravaSenha(fb::Attachment& fatura, int codigo, const QString& senha);
