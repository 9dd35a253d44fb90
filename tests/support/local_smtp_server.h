#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class TestCertificates;

// A local SMTP server (tests/support/smtp_server.py over aiosmtpd) on 127.0.0.1 and a free
// port, started by the test and stopped with it. Accepted messages land in mailDir().
class LocalSmtpServer {
public:
    enum class Mode { Plain, StartTls, Smtps };
    struct Options {
        Mode mode = Mode::Plain;
        QStringList refused;     // recipients answered with 550
        QString user, password;  // AUTH required when set
    };
    LocalSmtpServer(const Options& options, const TestCertificates* certificates = nullptr);
    ~LocalSmtpServer();

    bool started() const { return started_; }
    QString error() const { return error_; }
    int port() const { return port_; }
    // Messages accepted so far (raw), and their envelopes ("from=", "tls=", "auth=", "to=").
    QStringList messages() const;
    QStringList envelopes() const;

private:
    QStringList read(const QString& suffix) const;
    QTemporaryDir mailDir_;
    QProcess process_;
    int port_ = 0;
    bool started_ = false;
    QString error_;
};

}  // namespace testing_support
