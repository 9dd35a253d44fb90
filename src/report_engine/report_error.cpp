/*
 * Builds the user-facing error for a file that could not be written, naming it by its absolute
 * path.
 */
#include "report_engine/report_error.h"

#include <QFileInfo>

namespace report_engine {

ReportError cannotWrite(const QString& path) {
    return ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(path).absoluteFilePath()));
}

}  // namespace report_engine
