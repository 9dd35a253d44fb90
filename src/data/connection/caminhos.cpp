/*
 * Resolves the program's configuration and data folders through QStandardPaths, whose results
 * depend on the application and organisation names set on QCoreApplication. The search looks in
 * the executable's folder before the user's folder, so a file beside the executable shadows the
 * user's copy.
 */
#include "data/connection/caminhos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace data {

QString pastaConfigUsuario() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString pastaDadosPadrao() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString localizaArquivoConfig(const QString& nome) {
    const QStringList pastas = {QCoreApplication::applicationDirPath(), pastaConfigUsuario()};
    for (const QString& pasta : pastas) {
        // writableLocation returns an empty string when it cannot determine a location. Skipping
        // that case keeps nome from being resolved against the current directory.
        if (pasta.isEmpty()) continue;
        QString caminho = QDir(pasta).filePath(nome);
        if (QFileInfo::exists(caminho)) return caminho;
    }
    return {};
}

}  // namespace data
