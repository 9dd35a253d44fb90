#pragma once

#include <QString>

namespace data { class IniFile; }

namespace login {

// Where and how the directory is reached; from config.ini, never from code.
struct ConfiguracaoLdap {
    // "ldaps://host[:port]" (TLS from the start) or "ldap://host[:port]" (StartTLS, required).
    // "%d" stands for the domain. Empty: "ldap://" + the domain.
    QString uri;
    // The identity bound: "%u" the account (escaped as a DN value when the pattern is a DN),
    // "%d" the domain. Empty: "%u@%d", the directory's user principal name.
    QString modeloDn;
    QString arquivoCA;  // CA that signs the directory's certificate; empty: the system's
    int tempoLimiteSegundos = 5;
    // [ldap] uri=, dn=, cacert=, timeout= of config.ini.
    static ConfiguracaoLdap deConfig(const data::IniFile& config);
};

// Checks a directory account's password with a simple bind over a verified TLS connection.
// A blank password is refused at once (an empty simple bind would be anonymous and succeed).
// The account and password are passed to the directory as arguments, never as text that
// shapes a request. Any failure (no server, no TLS, bad certificate, wrong password) is false.
bool ValidaLDAP(const QString& dominio, const QString& conta, const QString& senha,
                const ConfiguracaoLdap& configuracao = {});

// The bind identity for an account: the pattern with %u and %d filled in.
QString DnDaConta(const QString& dominio, const QString& conta, const QString& modeloDn);

}  // namespace login
