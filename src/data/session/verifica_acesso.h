#pragma once

#include <QString>

#include "data/session/direito_acesso.h"

namespace data { class Dados; }

namespace data {

class LeitorDigital;

// Longest module name the catalogue and the rights table keep.
constexpr int kTamanhoNomePrograma = 46;

struct ResultadoAcesso {
    bool permitido = false;
    // The rights inside the module (all "S" for the administrator); valid when permitido.
    DireitoAcesso direitos;
};

// The rights check made before a module opens. Registers a module the catalogue does not
// know yet (first 46 characters of its trimmed caption), then allows the administrator
// (user 1), or a user with a rights row for it (in the session, or granted on the server
// since the session loaded its rows). A module of kind "D" also needs the current user's
// fingerprint. Callers open the module only when permitido is true.
ResultadoAcesso VerificaAcesso(Dados& dados, LeitorDigital& leitor, const QString& nome, int coluna,
                               int linha, const QString& tipo, int subItem);

// The key a caption is registered under: trimmed, first 46 characters, trimmed again.
QString ChavePrograma(const QString& nome);

}  // namespace data
