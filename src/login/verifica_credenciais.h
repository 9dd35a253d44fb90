#pragma once

#include <QString>
#include <variant>

namespace fb { class Attachment; class Transaction; }

struct UsuarioVerificado {
    int codigo = 0;
    QString nome;
};

enum class FalhaDeLogin { UsuarioInexistente, UsuarioBloqueado, SenhaInvalida };

// Checks a user's password against the main database. A user blocked ("B") or deactivated
// ("N") is refused whatever the password. A plain SENHA is the newest password (this program
// never leaves one beside a hash; a sibling module may have written it since): when it
// matches it is replaced by its hash at once, so it is accepted in the clear only this once.
std::variant<UsuarioVerificado, FalhaDeLogin> verificaCredenciais(fb::Attachment& fatura, int codigo,
                                                                  const QString& senha);

// Stores a new password (as its hash) for a user and blanks the plain column, in its own
// transaction or in the caller's.
void gravaSenha(fb::Attachment& fatura, int codigo, const QString& senha);
void gravaSenha(fb::Attachment& fatura, fb::Transaction& tx, int codigo, const QString& senha);

// The upgrade of the users' table: every plain password still in SENHA is stored as its hash
// and SENHA is blanked, so no password stays readable in the table. Returns how many users
// were converted. Safe to run at every start: without plain passwords it changes nothing.
int protegeSenhasLegadas(fb::Attachment& fatura);
