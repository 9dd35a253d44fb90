#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "data/fb/handle.h"

namespace Firebird { class IAttachment; }

namespace fb {

class Transaction;

struct ConnectionParams {
    // A file path opens the embedded engine; "host:path" or "host/port:path" a server.
    QString location;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("UTF8");
    int dialect = 3;
    QString role;
    // The name the program gives the connection ("Contabil", "Fatura"...); errors carry it.
    QString name;
};

// One attachment to one database. Detaches on destruction.
class Attachment {
public:
    static std::unique_ptr<Attachment> open(const ConnectionParams& params);
    static std::unique_ptr<Attachment> create(const ConnectionParams& params, int pageSize = 16384);

    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const ConnectionParams& params() const { return params_; }
    const QString& name() const { return params_.name; }
    int dialect() const { return params_.dialect; }

    // Runs one statement without parameters or results (DDL, fixed commands).
    void executeImmediate(Transaction& tx, const QString& sql);

    // Current value of a generator plus `increment` (0 reads it without advancing).
    qint64 generatorValue(Transaction& tx, const QString& generator, qint64 increment = 0);

    void detach();
    bool isAttached() const { return handle_ != nullptr; }

    // Asks the server to stop the statement this attachment is running (fb_cancel_raise):
    // called from another thread, the running call fails with "operation was cancelled"
    // (335544794). Does nothing when nothing runs; a failure to cancel is not an error.
    void cancelOperation() noexcept;

    // Drops the database (only for temporary databases of tests and benchmarks).
    void dropDatabase();

    Firebird::IAttachment* handle() const { return handle_.get(); }
    // The handle for a call that needs the attachment (std::logic_error after detach()).
    Firebird::IAttachment* attachedHandle() const;

    // Statement tracing: when a sink is set, prepares, executions, transactions and errors
    // are reported to it. Only SQL text goes there; bound values never do.
    void setTrace(std::function<void(const QString&)> sink) { trace_ = std::move(sink); }
    void trace(const QString& event) const {
        if (trace_) trace_(params_.name + QStringLiteral(": ") + event);
    }

private:
    Attachment(detail::Handle<Firebird::IAttachment> handle, ConnectionParams params);
    detail::Handle<Firebird::IAttachment> handle_;
    ConnectionParams params_;
    std::function<void(const QString&)> trace_;
};

// True when `name` is a plain SQL identifier (letters, digits, _ and $; starts with a letter).
bool isPlainIdentifier(const QString& name);

}  // namespace fb
