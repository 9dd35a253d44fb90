/*
 * Checks password validation against a local directory server that is started once per suite from
 * test certificates and holds a single account. Logins are tried over both ldaps and StartTLS, and
 * only the exact password of that account is accepted. Other tests cover how an account becomes an
 * escaped DN or a user@domain name, and refusal of a certificate outside the configured CA. They
 * also cover an unreachable server, a malformed domain, an ldapi URI, and reading the settings
 * from the [ldap] section of an ini file.
 */
#include <gtest/gtest.h>

#include "login/valida_ldap.h"
#include "data/ini_file.h"
#include "support/local_ldap_server.h"
#include "support/qt_print.h"
#include "support/test_certificates.h"

using namespace data;
using namespace login;
using testing_support::LocalLdapServer;
using testing_support::TestCertificates;

namespace {

// The certificates and the server are shared by every test of the suite and built only once; the
// server is created only when the certificates are usable.
class DiretorioLocal : public ::testing::Test {
protected:
    static inline TestCertificates* certs = nullptr;
    static inline LocalLdapServer* servidor = nullptr;
    static void SetUpTestSuite() {
        certs = new TestCertificates;
        if (certs->ok()) servidor = new LocalLdapServer(*certs, "ana.souza", "S3nh@ forte");
    }
    // Deletes in the reverse order of creation, then resets both pointers so a later suite setup
    // starts from nothing.
    static void TearDownTestSuite() {
        delete servidor;
        delete certs;
        servidor = nullptr;
        certs = nullptr;
    }
    // If the certificates failed, servidor was never created, but the first ASSERT returns before
    // it is dereferenced.
    void SetUp() override {
        ASSERT_TRUE(certs->ok()) << certs->error().toStdString();
        ASSERT_TRUE(servidor->started()) << servidor->error().toStdString();
    }
    // A configuration that trusts only the test CA and uses the server's DN pattern; each test
    // changes single fields of it.
    ConfiguracaoLdap config(const QString& uri) const {
        ConfiguracaoLdap c;
        c.uri = uri;
        c.modeloDn = LocalLdapServer::dnPattern();
        c.arquivoCA = certs->caFile();
        return c;
    }
};

}  // namespace

TEST_F(DiretorioLocal, SenhaCertaAceitaErradaEBrancaRecusadas) {
    // Every expectation runs once per transport, and the URI is printed with any failure so the
    // failing transport is known.
    for (const QString& uri : {servidor->ldapsUri(), servidor->ldapUri()}) {  // ldaps and StartTLS
        const ConfiguracaoLdap c = config(uri);
        EXPECT_TRUE(ValidaLDAP("empresa.test", "ana.souza", "S3nh@ forte", c)) << uri.toStdString();
        // Differs from the real password only in the case of its first letter.
        EXPECT_FALSE(ValidaLDAP("empresa.test", "ana.souza", "s3nh@ forte", c)) << uri.toStdString();
        // An empty password and a blank one are refused even though the account exists.
        EXPECT_FALSE(ValidaLDAP("empresa.test", "ana.souza", "", c)) << uri.toStdString();
        EXPECT_FALSE(ValidaLDAP("empresa.test", "ana.souza", "   ", c)) << uri.toStdString();
        // An empty account and an account the directory does not hold are both refused.
        EXPECT_FALSE(ValidaLDAP("empresa.test", "", "S3nh@ forte", c)) << uri.toStdString();
        EXPECT_FALSE(ValidaLDAP("empresa.test", "bruno", "S3nh@ forte", c)) << uri.toStdString();
    }
}

TEST_F(DiretorioLocal, ContaNaoMudaOPedido) {
    // An account that tries to name another entry stays a value inside the DN.
    const ConfiguracaoLdap c = config(servidor->ldapsUri());
    // An account written as a DN does not select another entry, so the login fails.
    EXPECT_FALSE(ValidaLDAP("empresa.test", "x,ou=usuarios,dc=empresa,dc=test", "S3nh@ forte", c));
    // The comma and the equals sign are escaped with a backslash inside the uid value.
    EXPECT_EQ(DnDaConta("empresa.test", "a,b=c", LocalLdapServer::dnPattern()),
              "uid=a\\,b\\=c,ou=usuarios,dc=empresa,dc=test");
    // With no DN pattern the account becomes account@domain, unless it already carries its own
    // @domain.
    EXPECT_EQ(DnDaConta("empresa.test", "ana", ""), "ana@empresa.test");
    EXPECT_EQ(DnDaConta("empresa.test", "ana@outro.test", ""), "ana@outro.test");
}

TEST_F(DiretorioLocal, CertificadoNaoConfiavelRecusado) {
    ConfiguracaoLdap c = config(servidor->ldapsUri());
    // Left with only the system's CAs, both ldaps and StartTLS refuse the server's certificate.
    c.arquivoCA.clear();  // the system's CAs do not know the test CA
    EXPECT_FALSE(ValidaLDAP("empresa.test", "ana.souza", "S3nh@ forte", c));
    c.uri = servidor->ldapUri();
    EXPECT_FALSE(ValidaLDAP("empresa.test", "ana.souza", "S3nh@ forte", c));
}

TEST(ValidaLdap, SemServidorOuDominioInvalido) {
    ConfiguracaoLdap c;
    // Nothing listens on a free port, and the 2-second limit bounds how long the failed connection
    // can take.
    c.uri = QStringLiteral("ldaps://127.0.0.1:%1").arg(testing_support::freeLocalPort());
    c.tempoLimiteSegundos = 2;
    EXPECT_FALSE(ValidaLDAP("empresa.test", "ana", "senha", c));
    // A domain containing '/' and '?' is refused, here through the overload without a
    // configuration.
    EXPECT_FALSE(ValidaLDAP("empresa.test/x?y", "ana", "senha"));
    // An ldapi URI is refused.
    c.uri = "ldapi:///";
    EXPECT_FALSE(ValidaLDAP("empresa.test", "ana", "senha", c));
    // The uri, dn and cacert keys map to uri, modeloDn and arquivoCA, and the %d and %u
    // placeholders are kept literally.
    const auto cfg = ConfiguracaoLdap::deConfig(data::IniFile::fromBytes("[ldap]\nuri=ldaps://dc.%d\ndn=%u@%d\ncacert=/ca.pem\n"));
    EXPECT_EQ(cfg.uri, "ldaps://dc.%d");
    EXPECT_EQ(cfg.modeloDn, "%u@%d");
    EXPECT_EQ(cfg.arquivoCA, "/ca.pem");
}
