#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace data { class IniFile; }

namespace messaging {

// How the program talks HTTPS to the outside services (SMS and WhatsApp gateways, postal-code
// web service): the server's certificate is always verified (TLS 1.2 or later), and the whole
// request is bounded in time.
struct ConfiguracaoHttp {
    QString arquivoCA;       // CA bundle that signs the servers' certificates; empty: the system's
    int tempoLimiteMs = 5000;
    // [http] cacert=..., timeout=... (ms) of config.ini.
    static ConfiguracaoHttp deConfig(const data::IniFile& config);
};

struct RespostaHttp {
    bool ok = false;   // an answer with status 200–299 arrived
    int status = 0;    // 0 when no answer arrived
    QByteArray corpo;
    QString erro;      // why it failed (never holds the address, whose query may carry a token)
};

// One GET over HTTPS. Any other scheme is refused without a request.
RespostaHttp httpGet(const QUrl& url, const ConfiguracaoHttp& configuracao = {});

}  // namespace messaging
