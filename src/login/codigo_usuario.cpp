/*
 * Prepares the user code for lookup, finds the workstation's login name and reads the remembered
 * code from user.ini.
 */
#include "login/codigo_usuario.h"

#include <pwd.h>
#include <unistd.h>

#include "data/ini_file.h"

namespace login {

QString normalizaCodigo(const QString& digitado) {
    QString texto = digitado;
    if (texto.size() == 6) {
        texto = texto.left(5);
        while (texto.startsWith(QLatin1Char('0'))) texto.remove(0, 1);
    }
    if (texto.startsWith(QLatin1Char('0'))) texto.remove(0, 1);
    return texto;
}

QString nomeLoginEstacao() {
    // The effective user's passwd entry comes first, then the USER variable, then the fixed
    // notice.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString ambiente = qEnvironmentVariable("USER");
    if (!ambiente.isEmpty()) return ambiente;
    return QStringLiteral("Não foi possível obter o nome neste computador...");
}

QString codigoLembrado(const data::IniFile& userIni, const QString& nomeLogin) {
    // The per-login key wins whenever it is non-blank after trimming.
    const QString doLogin = userIni.value(QStringLiteral("usuario"), nomeLogin).trimmed();
    if (!doLogin.isEmpty()) return doLogin;
    return userIni.value(QStringLiteral("main"), QStringLiteral("usuario")).trimmed();
}

}  // namespace login
