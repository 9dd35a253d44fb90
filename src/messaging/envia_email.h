#pragma once

#include <QString>
#include <QStringList>

namespace data { class IniFile; }

namespace messaging {

// One message as the windows fill it in (flags are "S"/"N" as stored with the user).
struct Email {
    QString host;
    QString usuario;
    int porta = 0;           // 0 or less: 25
    QString tls;             // "S": implicit TLS (SMTPS)
    QString autenticacao;    // "S": log in with usuario/senha
    QString anexo;           // path of the attachment; ignored when the file does not exist
    QString senha;
    QString destinatarios;   // comma-separated addresses
    QString remetente;
    QStringList corpo;       // body lines
    QString assunto;
};

// Transport settings that come from config.ini, never from code.
struct ConfiguracaoEmail {
    QString arquivoCA;              // CA bundle that signs the server's certificate; empty: the system's
    int tempoConexaoMs = 2000;      // connection timeout
    // [email] cacert=..., timeoutconexao=... of config.ini.
    static ConfiguracaoEmail deConfig(const data::IniFile& config);
};

struct ResultadoEmail {
    bool ok = false;
    QString mensagem;  // kEmailEnviado, or the failure to show as an error
};

inline const QString kEmailEnviado = QStringLiteral("Email enviado com sucesso!");
inline const QString kHostNaoInformado = QStringLiteral("O host não foi informado");
inline const QString kAssuntoNaoInformado = QStringLiteral("O assunto da mensagem não foi informado");
inline const QString kDestinatarioNaoInformado = QStringLiteral("O destinatário da mensagem não foi informado");

// Sends one e-mail over SMTP. The server's certificate is always verified. Without the
// implicit-TLS flag STARTTLS is used when the server offers it, and required when the
// message logs in, so a password never travels in the clear. Only a message the server
// accepted for every recipient is reported as sent.
ResultadoEmail EnviaEmail(const Email& email, const ConfiguracaoEmail& configuracao = {});

// The header value with line breaks removed (no header or SMTP command can be injected).
QString LimpaCabecalho(const QString& valor);

}  // namespace messaging
