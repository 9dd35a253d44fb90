#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "login/usuario_login.h"

namespace fb { class Attachment; }

// The main database as the login sees it. Every value is bound; no secret is read here.
namespace login {

// The user whose CODIGO is the text, else whose MATRICULA is; nullopt when the text is not
// a number or no user has it.
std::optional<UsuarioLogin> localizaUsuario(fb::Attachment& fatura, const QString& codigoNormalizado);
std::optional<UsuarioLogin> usuarioPorCodigo(fb::Attachment& fatura, int codigo);

// Users offered in "Nome": every user not deactivated, by name.
std::vector<NomeUsuario> usuariosDaLista(fb::Attachment& fatura);

// The block after too many wrong passwords: the user's ATIVO becomes "B" and one LOGUSUARIO
// row records it (key from the table's generator, VERSAO = the version tag + "*"), both in
// one transaction.
struct RegistroBloqueio {
    QString sistema;     // "contabil"
    QString versao;      // "Contabil-" + version
    QString ip;          // the workstation's address
    QDateTime quando;
};
void bloqueiaUsuario(fb::Attachment& fatura, int codigo, const RegistroBloqueio& registro);

// One more wrong password for user `codigo`, counted in the user's row (TENTATIVAS_SENHA), so
// the count belongs to that user alone and outlives the window and the program. The count
// reaching `limite` blocks the user in the same transaction (see bloqueiaUsuario) and starts
// the count again from 0. Returns the count including this miss (`limite` when it blocked).
int contaSenhaErrada(fb::Attachment& fatura, int codigo, int limite, const RegistroBloqueio& registro);

// A good login: the user's count of wrong passwords goes back to 0.
void zeraSenhasErradas(fb::Attachment& fatura, int codigo);

// The wrong passwords counted for a user since the last good login.
int senhasErradas(fb::Attachment& fatura, int codigo);

// Marks this connection with the user's code, for server-side logging.
void marcaConexao(fb::Attachment& fatura, int codigo);

// Every enrolled fingerprint: (user code, template in the reader's text encoding).
std::vector<std::pair<int, QByteArray>> digitaisCadastradas(fb::Attachment& fatura);

}  // namespace login
