#pragma once

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class TestCertificates;

// A local HTTP server (tests/support/http_server.py) on 127.0.0.1 and a free port, HTTPS when
// given the test certificates, started by the test and stopped with it. Each GET whose path
// starts with a key of `respostas` gets that reply (the longest key wins; others get 404).
class LocalHttpServer {
public:
    struct Resposta {
        int status = 200;
        QString corpo;
        int esperaSegundos = 0;  // delay before answering, for timeouts
    };
    explicit LocalHttpServer(const QMap<QString, Resposta>& respostas, const TestCertificates* certificates = nullptr);
    ~LocalHttpServer();

    bool started() const { return started_; }
    QString error() const { return error_; }
    // "https://127.0.0.1:port" or "http://…".
    QString base() const;
    // The request targets received so far (path and query, as sent).
    QStringList requests() const;

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    bool https_ = false;
    bool started_ = false;
    QString error_;
};

}  // namespace testing_support
