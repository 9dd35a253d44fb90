#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "data/fb/attachment.h"

// Runs the real contabil-cli for a test, with HOME and its data and configuration folders in
// `home` (so the embedded databases land there) and the password in CONTABIL_SENHA (unset
// when `senha` is empty). No standard input: nothing can wait on a prompt.
struct SaidaCli {
    int codigo;
    QString out;
    QString err;
};

inline SaidaCli rodaCli(const QStringList& args, const QString& home, const QByteArray& senha) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("CONTABIL_SENHA");
    if (!senha.isEmpty()) env.insert("CONTABIL_SENHA", QString::fromUtf8(senha));
    if (!home.isEmpty()) {
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/dados");
        env.insert("XDG_CONFIG_HOME", home + "/config");
    }
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(CONTABIL_CLI_PATH, args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The same as the administrator, whose password the test books are made with.
inline SaidaCli rodaCliAdm(const QStringList& args, const QString& home) { return rodaCli(args, home, "adm"); }

// Opens one of the databases "init" made under `home` ("contabil", "fatura", "financeiro"…).
// Close it before running the program: an embedded database open here is locked against it.
inline std::unique_ptr<fb::Attachment> abreBancoCli(const QString& home, const QString& banco) {
    fb::ConnectionParams p;
    p.location = home + "/dados/contabil/" + banco + ".fdb";
    p.name = banco;
    return fb::Attachment::open(p);
}

// Runs SQL through isql-fb on an embedded database and returns what it printed.
inline QString isqlCli(const QString& banco, const QByteArray& sql) {
    QProcess p;
    p.start("isql-fb", {"-q", "-ch", "UTF8", "-user", "SYSDBA", banco});
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}
