#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with openssl in a temporary folder for one test.
class TestCertificates {
public:
    TestCertificates();
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    QString caFile() const { return dir_.filePath("ca.pem"); }
    QString certFile() const { return dir_.filePath("servidor.pem"); }
    QString keyFile() const { return dir_.filePath("servidor.key"); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    bool openssl(const QStringList& args);
    QTemporaryDir dir_;
    bool ok_ = false;
    QString error_;
};

// A TCP port on 127.0.0.1 that nothing listens on right now.
int freeLocalPort();

// Waits until something accepts connections on 127.0.0.1:port.
bool waitForPort(int port, int timeoutMs = 10000);

}  // namespace testing_support
