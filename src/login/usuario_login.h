#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace login {

// What the login needs to know about a user. It never holds a password or its hash.
struct UsuarioLogin {
    int codigo = 0;
    std::optional<int> matricula;
    QString nome;
    QString ativo;                     // "N" deactivated, "B" blocked, anything else active
    std::optional<QDate> expira;       // the first day on which access is refused
    std::optional<QTime> horaInicio;   // daily window (time of day only)
    std::optional<QTime> horaFim;
    QString usuarioAD;                 // "DOMINIO\conta" when the directory checks the password
    QString barraProg;
    QString solicitaSenha;

    bool administrador() const { return codigo == 1; }
    bool bloqueado() const { return ativo == QStringLiteral("B"); }
    bool desativado() const { return ativo == QStringLiteral("N"); }
    bool usaDiretorio() const { return usuarioAD.contains(QLatin1Char('\\')); }
    QString dominio() const { return usuarioAD.section(QLatin1Char('\\'), 0, 0); }
    QString conta() const { return usuarioAD.section(QLatin1Char('\\'), 1).left(100); }
};

// The user a successful login identified.
struct UsuarioLogado {
    int codigo = 0;
    QString nome;
    bool solicitaSenha = false;  // the main window opens the password change after login
    bool barraProg = true;       // false: the shortcut bar starts hidden
};

// One entry of the "Nome" list.
struct NomeUsuario {
    int codigo = 0;
    QString nome;
};

}  // namespace login
