#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TestCertificates;

// A local OpenLDAP server (slapd) for one test: a temporary configuration and database under
// dc=empresa,dc=test loaded with slapadd, listening on 127.0.0.1 with ldap:// (StartTLS) and
// ldaps:// on free ports, with the test's certificate. Stopped and removed with the object.
// People: uid=<name>,ou=usuarios,dc=empresa,dc=test with the given password.
class LocalLdapServer {
public:
    LocalLdapServer(const TestCertificates& certificates, const QString& user, const QString& password);
    ~LocalLdapServer();

    bool started() const { return started_; }
    const QString& error() const { return error_; }
    QString ldapUri() const { return QStringLiteral("ldap://127.0.0.1:%1").arg(ldapPort_); }
    QString ldapsUri() const { return QStringLiteral("ldaps://127.0.0.1:%1").arg(ldapsPort_); }
    static QString dnPattern() { return QStringLiteral("uid=%u,ou=usuarios,dc=empresa,dc=test"); }

private:
    bool write(const QString& name, const QByteArray& content);
    QTemporaryDir dir_;
    QProcess slapd_;
    int ldapPort_ = 0;
    int ldapsPort_ = 0;
    bool started_ = false;
    QString error_;
};

}  // namespace testing_support
