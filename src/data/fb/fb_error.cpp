/*
 * what() reads "code - message", while code, message and connection also stay available
 * separately.
 */
#include "data/fb/fb_error.h"

namespace fb {

FbError::FbError(long code, const QString& message, const QString& connection)
    : std::runtime_error(QStringLiteral("%1 - %2").arg(code).arg(message).toStdString()),
      code_(code), message_(message), connection_(connection) {}

}  // namespace fb
