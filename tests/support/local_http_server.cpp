/*
 * Runs the Python script as a child process. The constructor writes the reply table as JSON,
 * mapping each key to [status, body, delay], into a temporary folder. It then starts the script
 * with the port, that file and a pedidos folder, and takes a first output line of PRONTO as
 * success. requests() reads back the files 1.req, 2.req and so on from pedidos. The destructor
 * closes the script's input to stop it.
 */
#include "support/local_http_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/test_certificates.h"

namespace testing_support {

LocalHttpServer::LocalHttpServer(const QMap<QString, Resposta>& respostas, const TestCertificates* certs) {
    port_ = freeLocalPort();
    https_ = certs != nullptr;
    QJsonObject tabela;
    for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
        tabela.insert(it.key(), QJsonArray{it->status, it->corpo, it->esperaSegundos});
    const QString arquivo = dir_.filePath("respostas.json");
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(tabela).toJson());
    }
    QDir(dir_.path()).mkdir("pedidos");
    QStringList args = {QStringLiteral(CONTABIL_SOURCE_DIR "/tests/support/http_server.py"), "--porta",
                        QString::number(port_), "--saida", dir_.filePath("pedidos"), "--respostas", arquivo};
    // With certificates, the script also gets the certificate and key files, and base() reports
    // https.
    if (certs) args << "--cert" << certs->certFile() << "--chave" << certs->keyFile();
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start("/usr/bin/python3", args);
    if (!process_.waitForStarted(10000)) {
        error_ = "python3 não iniciou";
        return;
    }
    while (process_.state() == QProcess::Running && !process_.canReadLine()) process_.waitForReadyRead(200);
    started_ = process_.readLine().trimmed() == "PRONTO";
    if (!started_) error_ = QString::fromLocal8Bit(process_.readAllStandardError());
}

LocalHttpServer::~LocalHttpServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the script stops when its input closes
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QString LocalHttpServer::base() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(https_ ? "https" : "http").arg(port_);
}

QStringList LocalHttpServer::requests() const {
    QStringList r;
    const QDir dir(dir_.filePath("pedidos"));
    // Numbering starts at 1 and stops at the first file that cannot be opened.
    for (int i = 1;; ++i) {
        QFile f(dir.filePath(QString::number(i) + ".req"));
        if (!f.open(QIODevice::ReadOnly)) break;
        r << QString::fromUtf8(f.readAll());
    }
    return r;
}

}  // namespace testing_support
