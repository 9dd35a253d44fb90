/*
 * Chooses the workstation's IP. The string overload decides from the seminternet flag and an
 * address list. The config overload reads that flag, falling back to "0" when there is no config,
 * and passes the machine's own addresses.
 */
#include "app/ip_estacao.h"

#include <QNetworkInterface>

#include "data/ini_file.h"

namespace app {

QString ipDaEstacao(const QString& seminternet, const QList<QHostAddress>& enderecos) {
    if (seminternet.trimmed().toUpper() == QStringLiteral("SIM")) return QStringLiteral("127.0.0.1");
    for (const QHostAddress& e : enderecos)
        if (e.protocol() == QAbstractSocket::IPv4Protocol && !e.isLoopback()) return e.toString();
    return {};
}

QString ipDaEstacao(const data::IniFile* config) {
    const QString seminternet =
        config ? config->value(QStringLiteral("main"), QStringLiteral("seminternet"), QStringLiteral("0")) : QStringLiteral("0");
    return ipDaEstacao(seminternet, QNetworkInterface::allAddresses());
}

}  // namespace app
