#pragma once

#include <QDateTime>
#include <QString>

namespace fb { class Attachment; }

namespace app {

inline const QString kErroGuardarLogin = QStringLiteral("Erro ao Guardar o dados sobre o login do usuário");

// The sign-on stamp of a user in USUARIOS: workstation IP (IP too when known), date and time
// of entry, exit cleared. Committed at once. Raises fb::FbError on failure (the caller warns
// with kErroGuardarLogin).
void GuardaLoginUser(fb::Attachment& fatura, int codigo, const QString& ip, const QDateTime& agora);

// The sign-off stamp: IPs cleared, date and time of exit, and whether the shortcut bar was
// shown ("S"/"N") so the next login restores it. Committed at once.
void registraSaidaUsuario(fb::Attachment& fatura, int codigo, bool barraVisivel, const QDateTime& agora);

// Whether the user's shortcut bar starts shown, as the last sign-off left it: only "N" in
// BARRAPROG hides it (a user who never signed off sees it).
bool barraAtalhoDoUsuario(fb::Attachment& fatura, int codigo);

}  // namespace app
