/*
 * Runs the Python SMTP script under python3, passing its port, output folder, mode, certificate,
 * refused recipients and credentials as arguments. The server counts as started only when the
 * first line the script prints is PRONTO. Accepted mail is read back from numbered files in the
 * temporary folder.
 */
#include "support/local_smtp_server.h"

#include <QDir>
#include <QFile>

#include "support/test_certificates.h"

namespace testing_support {

LocalSmtpServer::LocalSmtpServer(const Options& o, const TestCertificates* certs) {
    port_ = freeLocalPort();
    QStringList args = {QStringLiteral(CONTABIL_SOURCE_DIR "/tests/support/smtp_server.py"), "--porta",
                        QString::number(port_), "--saida", mailDir_.path()};
    const char* modes[] = {"plain", "starttls", "smtps"};
    // modes is indexed by the enum's value, so its order must match Plain, StartTls, Smtps.
    args << "--modo" << modes[static_cast<int>(o.mode)];
    if (certs) args << "--cert" << certs->certFile() << "--chave" << certs->keyFile();
    for (const QString& r : o.refused) args << "--recusa" << r;
    // A password is passed only along with a non-empty user.
    if (!o.user.isEmpty()) args << "--usuario" << o.user << "--senha" << o.password;
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start("/usr/bin/python3", args);
    if (!process_.waitForStarted(10000)) { error_ = "python3 não iniciou"; return; }
    while (process_.state() == QProcess::Running && !process_.canReadLine()) process_.waitForReadyRead(200);
    // If the script exits before printing a line, readLine yields nothing, started_ stays false
    // and stderr becomes the error.
    started_ = process_.readLine().trimmed() == "PRONTO";
    if (!started_) error_ = QString::fromLocal8Bit(process_.readAllStandardError());
}

LocalSmtpServer::~LocalSmtpServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();  // the script stops when its input closes
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

// Opens 1<suffix>, 2<suffix>, … in turn and stops at the first that will not open; for example
// 1.eml and 2.eml give two messages, and a file after a gap is never read.
QStringList LocalSmtpServer::read(const QString& suffix) const {
    QStringList r;
    const QDir dir(mailDir_.path());
    for (int i = 1;; ++i) {
        QFile f(dir.filePath(QString::number(i) + suffix));
        if (!f.open(QIODevice::ReadOnly)) break;
        r << QString::fromUtf8(f.readAll());
    }
    return r;
}

QStringList LocalSmtpServer::messages() const { return read(".eml"); }
QStringList LocalSmtpServer::envelopes() const { return read(".env"); }

}  // namespace testing_support
