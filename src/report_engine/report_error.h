#pragma once

#include <QString>
#include <stdexcept>

namespace report_engine {

// A report output that could not be written; the message is for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The file a sink could not create or finish.
ReportError cannotWrite(const QString& path);

}  // namespace report_engine
