#pragma once

#include <QString>
#include <stdexcept>

namespace fb {

// A database error: the Firebird status code of the first error in the status vector
// (the code the error table is keyed by), the server's message with its lines joined
// by CRLF, and the name of the connection that raised it (used by the lock diagnosis).
class FbError : public std::runtime_error {
public:
    FbError(long code, const QString& message, const QString& connection = {});

    long code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& connection() const { return connection_; }
    void setConnection(const QString& name) { connection_ = name; }

private:
    long code_;
    QString message_;
    QString connection_;
};

// Codes the program reacts to by name.
namespace codes {
constexpr long kStringTruncation = 335544321;
constexpr long kForeignKeyDependents = 335544333;
constexpr long kBadParameters = 335544334;
constexpr long kDatabaseNotFound = 335544344;
constexpr long kLockConflict = 335544345;
constexpr long kNotValid = 335544347;
constexpr long kNoDelete = 335544351;
constexpr long kUnavailable = 335544375;
constexpr long kForeignKey = 335544466;
constexpr long kLoginFailed = 335544472;
constexpr long kException = 335544517;
constexpr long kShutdown = 335544528;
constexpr long kDsqlError = 335544569;
constexpr long kBadDatabaseFormat = 335544653;
constexpr long kUniqueKeyViolation = 335544665;
constexpr long kNetworkError = 335544721;
constexpr long kConnectionShutdown = 335544726;
constexpr long kConnectionLost = 335544727;
constexpr long kMaxAttachments = 335544744;
constexpr long kAttachmentShutdown = 335544856;
}  // namespace codes

}  // namespace fb
