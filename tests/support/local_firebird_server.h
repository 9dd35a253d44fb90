#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A Firebird server of the test's own on 127.0.0.1: its own folder, configuration, security
// database and user, on a free port. Stopped and removed on destruction.
class LocalFirebirdServer {
public:
    LocalFirebirdServer();
    ~LocalFirebirdServer();

    bool running() const { return running_; }
    const QString& failure() const { return failure_; }
    quint16 port() const { return port_; }
    QString user() const { return QStringLiteral("CONTABIL_TESTE"); }
    QString password() const { return QStringLiteral("senha-de-teste"); }
    // "127.0.0.1/port:/folder/<file>"
    QString location(const QString& file) const;

private:
    bool prepare();
    QTemporaryDir dir_;
    QProcess server_;
    quint16 port_ = 0;
    bool running_ = false;
    QString failure_;
};

}  // namespace testing_support
