/*
 * Sets up a throw-away slapd for one test. It writes a configuration that points at the test
 * certificates and at an mdb database in the object's temporary folder, loads the base entries and
 * one user with slapadd, then starts slapd on two free loopback ports. Any step that fails stores
 * a message in error_ and returns. started_ becomes true only when both ports accept connections.
 * The destructor asks the process to stop and kills it if it lingers.
 */
#include "support/local_ldap_server.h"

#include <QDir>
#include <QFile>

#include "support/test_certificates.h"

namespace testing_support {

LocalLdapServer::LocalLdapServer(const TestCertificates& certs, const QString& user, const QString& password) {
    const QString d = dir_.path();
    // The configuration names db as the database directory, so the folder has to exist before
    // slapadd writes there.
    QDir(d).mkdir("db");
    const QByteArray conf = QStringLiteral(
        "include /etc/ldap/schema/core.schema\n"
        "include /etc/ldap/schema/cosine.schema\n"
        "include /etc/ldap/schema/inetorgperson.schema\n"
        "pidfile %1/slapd.pid\n"
        "modulepath /usr/lib/ldap\n"
        "moduleload back_mdb\n"
        "TLSCACertificateFile %2\n"
        "TLSCertificateFile %3\n"
        "TLSCertificateKeyFile %4\n"
        "database mdb\n"
        "maxsize 10485760\n"
        "suffix \"dc=empresa,dc=test\"\n"
        "rootdn \"cn=admin,dc=empresa,dc=test\"\n"
        "directory %1/db\n")
        .arg(d, certs.caFile(), certs.certFile(), certs.keyFile()).toUtf8();
    // The user entry uses the given name for uid, cn and sn, and puts the password into
    // userPassword exactly as passed.
    const QByteArray ldif = QStringLiteral(
        "dn: dc=empresa,dc=test\nobjectClass: dcObject\nobjectClass: organization\ndc: empresa\no: Empresa\n\n"
        "dn: ou=usuarios,dc=empresa,dc=test\nobjectClass: organizationalUnit\nou: usuarios\n\n"
        "dn: uid=%1,ou=usuarios,dc=empresa,dc=test\nobjectClass: inetOrgPerson\nuid: %1\ncn: %1\nsn: %1\n"
        "userPassword: %2\n")
        .arg(user, password).toUtf8();
    // write fills error_ itself, and the || skips the LDIF once the configuration fails.
    if (!write("slapd.conf", conf) || !write("dados.ldif", ldif)) return;

    QProcess add;
    // slapadd loads the entries straight into the database files before any server runs, and gets
    // at most 30 s.
    add.start("/usr/sbin/slapadd", {"-f", d + "/slapd.conf", "-l", d + "/dados.ldif"});
    if (!add.waitForFinished(30000) || add.exitCode() != 0) {
        error_ = "slapadd: " + QString::fromLocal8Bit(add.readAllStandardError());
        return;
    }
    // Each call releases its port right away, so two calls can return the same number; the loop
    // below draws again until they differ.
    ldapPort_ = freeLocalPort();
    ldapsPort_ = freeLocalPort();
    while (ldapsPort_ == ldapPort_) ldapsPort_ = freeLocalPort();
    const QString urls = QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(ldapPort_).arg(ldapsPort_);
    // -d keeps slapd in the foreground, so the test owns the process.
    slapd_.start("/usr/sbin/slapd", {"-f", d + "/slapd.conf", "-h", urls, "-d", "0"});
    if (!slapd_.waitForStarted(10000)) {
        error_ = "slapd não iniciou";
        return;
    }
    // waitForStarted only proves the program launched, so each port must accept a TCP connection
    // within waitForPort's default 10 s.
    started_ = waitForPort(ldapPort_) && waitForPort(ldapsPort_);
    if (!started_) error_ = "slapd: " + QString::fromLocal8Bit(slapd_.readAllStandardError());
}

LocalLdapServer::~LocalLdapServer() {
    if (slapd_.state() == QProcess::NotRunning) return;
    slapd_.terminate();
    // terminate only asks; after 5 s the process is killed.
    if (!slapd_.waitForFinished(5000)) {
        slapd_.kill();
        slapd_.waitForFinished(2000);
    }
}

bool LocalLdapServer::write(const QString& name, const QByteArray& content) {
    QFile f(dir_.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        error_ = "não gravou " + name;
        return false;
    }
    return true;
}

}  // namespace testing_support
