#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace data { class IniFile; }

namespace app {

// The workstation's IP address for the sign-on stamp and the logs: "127.0.0.1" when config.ini
// says the station works without a network (`main` `seminternet` = "SIM", any case); otherwise
// the first IPv4 address that is not a loopback one, or "" when there is none.
QString ipDaEstacao(const QString& seminternet, const QList<QHostAddress>& enderecos);
// The same with the machine's own addresses and config.ini (null when there is none).
QString ipDaEstacao(const data::IniFile* config);

}  // namespace app
