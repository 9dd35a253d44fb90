/*
 * Creates a test CA and a server certificate with the openssl command, run inside the object's
 * temporary folder. The extension file gives the server certificate the loopback IP and localhost
 * names and server-only usage. Three openssl runs then make a self-signed CA, a server key with
 * its request, and the certificate signed by the CA. The && chain stops at the first run that
 * fails, and its stderr becomes error_.
 */
#include "support/test_certificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testing_support {

TestCertificates::TestCertificates() {
    QFile ext(dir_.filePath("san.ext"));
    if (!ext.open(QIODevice::WriteOnly)) { error_ = "san.ext"; return; }
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
              "basicConstraints=CA:FALSE\n"
              "keyUsage=digitalSignature,keyEncipherment\n"
              "extendedKeyUsage=serverAuth\n");
    ext.close();
    ok_ = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=CA de teste",
                   "-keyout", "ca.key", "-out", "ca.pem"}) &&
          openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", "servidor.key",
                   "-out", "servidor.csr"}) &&
          openssl({"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                   "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out", "servidor.pem"});
    // Sets the key to owner read/write plus read for other users.
    if (ok_) QFile::setPermissions(keyFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
}

bool TestCertificates::openssl(const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir_.path());
    p.start("openssl", args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        error_ = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// Port 0 lets the system pick a free port. The server closes when s leaves scope, so the port is
// free again but not reserved. Returns 0 when listen fails.
int freeLocalPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

// Each attempt waits up to 200 ms to connect and then pauses 50 ms, so attempts come about every
// 250 ms until timeoutMs runs out.
bool waitForPort(int port, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (s.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace testing_support
