#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTime>

#include "login/usuario_login.h"

namespace login {

// Where a rule runs: the code check (leaving "Codigo"), or a login attempt started by Enter
// (E), by a key on the focused "Logar" panel (P) or by a click on "Logar" (C). The texts
// differ by where they are shown.
enum class Caminho { Codigo, E, P, C };

// The access period of a user who is not the administrator: the expiry date by the server's
// clock (refused on and after EXPIRA, warned within five days of it) and the daily window by
// the workstation's clock (time of day only; an empty time counts as midnight).
struct VerificacaoPeriodo {
    QStringList avisos;     // warnings to show, in order; when refused the last one says why
    bool recusado = false;
};

VerificacaoPeriodo verificaPeriodo(const UsuarioLogin& usuario, const QDateTime& horaServidor,
                                   const QTime& horaLocal, Caminho caminho);

}  // namespace login
