/*
 * Starts a private Firebird server from a temporary folder. First, prepare copies the installed
 * security database and messages there, picks a free port, writes firebird.conf and adds the test
 * user through isql-fb. Only after that does the constructor launch the server, with FIREBIRD and
 * FIREBIRD_LOCK pointing at the folder, and poll the port until it accepts a connection. running_
 * and failure_ report the outcome, and the destructor stops the process.
 */
#include "support/local_firebird_server.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testing_support {

namespace {

const char* kServerBinary = "/usr/sbin/firebird";
const char* kSecurityTemplate = "/var/lib/firebird/3.0/system/security3.fdb";
const char* kMessages = "/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg";

quint16 freePort() {
    QTcpServer probe;
    // Listening on port 0 lets the system choose a free port, which the probe releases when it
    // goes out of scope.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

LocalFirebirdServer::LocalFirebirdServer() {
    running_ = prepare();
    // When preparation fails nothing is started.
    if (!running_) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", dir_.path());
    env.insert("FIREBIRD_LOCK", dir_.filePath("lock"));
    server_.setProcessEnvironment(env);
    server_.setWorkingDirectory(dir_.path());
    server_.start(kServerBinary, {});
    if (!server_.waitForStarted(5000)) {
        failure_ = "servidor Firebird não iniciou";
        running_ = false;
        return;
    }
    // There are up to 100 tries, each waiting up to 100 ms to connect and then sleeping 50 ms,
    // which gives up after roughly 15 seconds at most.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        if (s.waitForConnected(100)) return;
        QThread::msleep(50);
    }
    failure_ = "servidor Firebird não abriu a porta";
    running_ = false;
}

LocalFirebirdServer::~LocalFirebirdServer() {
    if (server_.state() != QProcess::NotRunning) {
        // terminate lets the server shut down on its own; kill is used only if it has not finished
        // within 5 seconds.
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(2000);
    }
}

QString LocalFirebirdServer::location(const QString& file) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(dir_.filePath(file));
}

bool LocalFirebirdServer::prepare() {
    if (!dir_.isValid() || !QFile::exists(kServerBinary)) {
        failure_ = "firebird3.0-server não está instalado";
        return false;
    }
    const QString security = dir_.filePath("security3.fdb");
    if (!QFile::copy(kSecurityTemplate, security)) {
        failure_ = "não foi possível copiar a base de segurança";
        return false;
    }
    QFile::setPermissions(security, QFile::ReadOwner | QFile::WriteOwner);
    // The result of the messages copy is not checked, so a missing file does not stop preparation.
    QFile::copy(kMessages, dir_.filePath("firebird.msg"));
    QDir(dir_.path()).mkdir("lock");
    port_ = freePort();
    QFile conf(dir_.filePath("firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly)) return false;
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                              "AuthServer = Srp\nUserManager = Srp\n")
                   .arg(port_)
                   .arg(security)
                   .toUtf8());
    conf.close();

    // The test user, created through the embedded engine on the copied security database.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", dir_.path());
    env.insert("FIREBIRD_LOCK", dir_.filePath("lock"));
    isql.setProcessEnvironment(env);
    // isql-fb opens the security database file directly, with the same folder and lock settings
    // the server will use, before the server is running.
    isql.start("isql-fb", {"-q", "-user", "SYSDBA", security});
    // Each statement is followed by COMMIT. The grant lets the test user create the databases the
    // tests attach to.
    isql.write(QStringLiteral("CREATE USER %1 PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n"
                              "GRANT CREATE DATABASE TO USER %1;\nCOMMIT;\n")
                   .arg(user(), password())
                   .toUtf8());
    isql.closeWriteChannel();
    // A 20-second timeout or a non-zero exit fails preparation, with isql's standard error as the
    // reason.
    if (!isql.waitForFinished(20000) || isql.exitCode() != 0) {
        failure_ = "isql-fb falhou: " + QString::fromUtf8(isql.readAllStandardError());
        return false;
    }
    return true;
}

}  // namespace testing_support
