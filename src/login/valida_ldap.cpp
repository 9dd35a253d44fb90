/*
 * Checks a directory password by opening an LDAP connection, forcing TLS on it and attempting a
 * simple bind as the account. ValidaLDAP validates the domain and URI, then calls configuraTempos
 * and configuraTls on the new handle, starts TLS unless the scheme already implies it, and binds
 * with the identity DnDaConta builds from the configured pattern. Conexao owns the handle, so
 * every early return still unbinds it. ConfiguracaoLdap::deConfig reads the settings from the
 * [ldap] section.
 */
#include "login/valida_ldap.h"

// Set before ldap.h so only the current, non-deprecated OpenLDAP calls are declared.
#define LDAP_DEPRECATED 0
#include <ldap.h>

#include <QFile>
#include <QRegularExpression>

#include "data/ini_file.h"

namespace login {

namespace {

// RFC 4514: characters with a meaning inside a DN value are escaped.
QString escapaValorDn(const QString& valor) {
    QString r;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        const bool especial = QStringLiteral(",+\"\\<>;=").contains(c) || (i == 0 && (c == u' ' || c == u'#')) ||
                              (i == valor.size() - 1 && c == u' ');
        if (especial) r.append(u'\\');
        // A NUL is not in the special set and is written as the hex escape "\00" instead of the
        // raw character.
        if (c == u'\0') r.append(QStringLiteral("\\00"));
        else r.append(c);
    }
    return r;
}

bool dominioValido(const QString& dominio) {
    // Accepts a host name with an optional port, such as "corp.local" or "corp.local:636"; a
    // leading or trailing dot or hyphen, a slash, a space or "%" fails, so the domain cannot alter
    // the URI it is placed into.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return re.match(dominio).hasMatch();
}

// Owns the LDAP handle: the destructor unbinds it on every return path of ValidaLDAP, successful
// or not.
struct Conexao {
    LDAP* ld = nullptr;
    ~Conexao() {
        if (ld) ldap_unbind_ext_s(ld, nullptr, nullptr);
    }
};

bool configuraTls(LDAP* ld, const ConfiguracaoLdap& cfg) {
    // DEMAND makes the handshake fail unless the server certificate verifies against the CA.
    int exigir = LDAP_OPT_X_TLS_DEMAND;
    if (ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &exigir) != LDAP_OPT_SUCCESS) return false;
    if (!cfg.arquivoCA.isEmpty()) {
        const QByteArray ca = QFile::encodeName(cfg.arquivoCA);
        if (ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, ca.constData()) != LDAP_OPT_SUCCESS) return false;
    }
    // OpenLDAP applies TLS options set on a handle only after a new TLS context is created, so
    // this must come after the CA file is set.
    int novoContexto = 0;
    return ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &novoContexto) == LDAP_OPT_SUCCESS;
}

// Return codes are ignored here; the handle still works with library defaults if any option is
// refused.
void configuraTempos(LDAP* ld, int segundos) {
    int versao = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &versao);
    // Referrals stay off so a bind is never followed to another server.
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    timeval limite{segundos, 0};
    // NETWORK_TIMEOUT bounds the connect, and TIMEOUT bounds each synchronous call such as the
    // bind.
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &limite);
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &limite);
}

}  // namespace

ConfiguracaoLdap ConfiguracaoLdap::deConfig(const data::IniFile& config) {
    ConfiguracaoLdap c;
    c.uri = config.value(QStringLiteral("ldap"), QStringLiteral("uri"));
    c.modeloDn = config.value(QStringLiteral("ldap"), QStringLiteral("dn"));
    c.arquivoCA = config.value(QStringLiteral("ldap"), QStringLiteral("cacert"));
    bool ok = false;
    // A timeout that is non-numeric, zero or negative leaves the default of 5 seconds.
    const int s = config.value(QStringLiteral("ldap"), QStringLiteral("timeout")).toInt(&ok);
    if (ok && s > 0) c.tempoLimiteSegundos = s;
    return c;
}

QString DnDaConta(const QString& dominio, const QString& conta, const QString& modeloDn) {
    if (modeloDn.isEmpty())
        return conta.contains(u'@') ? conta : conta + QStringLiteral("@") + dominio;
    const bool ehDn = modeloDn.contains(u'=');
    QString dn = modeloDn;
    // "%d" is replaced before "%u", so a "%d" typed inside the account is not expanded.
    dn.replace(QStringLiteral("%d"), dominio);
    // Escaping applies only when the pattern contains "=", as in "uid=%u,ou=people"; in a "%u@%d"
    // style pattern the account is inserted as typed.
    dn.replace(QStringLiteral("%u"), ehDn ? escapaValorDn(conta) : conta);
    return dn;
}

bool ValidaLDAP(const QString& dominio, const QString& conta, const QString& senha, const ConfiguracaoLdap& cfg) {
    if (senha.trimmed().isEmpty() || conta.trimmed().isEmpty()) return false;
    const QString dom = dominio.trimmed();
    if (!dominioValido(dom)) return false;
    QString uri = cfg.uri.isEmpty() ? QStringLiteral("ldap://") + dom : QString(cfg.uri).replace(QStringLiteral("%d"), dom);
    const bool tlsImplicito = uri.startsWith(QStringLiteral("ldaps://"), Qt::CaseInsensitive);
    if (!tlsImplicito && !uri.startsWith(QStringLiteral("ldap://"), Qt::CaseInsensitive)) return false;

    Conexao c;
    if (ldap_initialize(&c.ld, uri.toUtf8().constData()) != LDAP_SUCCESS || !c.ld) return false;
    configuraTempos(c.ld, cfg.tempoLimiteSegundos);
    if (!configuraTls(c.ld, cfg)) return false;
    if (!tlsImplicito && ldap_start_tls_s(c.ld, nullptr, nullptr) != LDAP_SUCCESS) return false;

    const QByteArray dn = DnDaConta(dom, conta.trimmed(), cfg.modeloDn).toUtf8();
    QByteArray segredo = senha.toUtf8();
    berval credencial{static_cast<ber_len_t>(segredo.size()), segredo.data()};
    const int r = ldap_sasl_bind_s(c.ld, dn.constData(), LDAP_SASL_SIMPLE, &credencial, nullptr, nullptr, nullptr);
    // Overwrites the UTF-8 copy of the password once the bind has returned.
    segredo.fill('\0');
    return r == LDAP_SUCCESS;
}

}  // namespace login
