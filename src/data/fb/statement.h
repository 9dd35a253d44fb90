#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "data/fb/handle.h"
#include "data/fb/nullable.h"
#include "data/fb/row.h"

namespace Firebird { class IStatement; class IResultSet; class IMessageMetadata; }

namespace fb {

class Attachment;
class Transaction;

// A forward-only cursor over the rows of a SELECT (or a selectable procedure).
class ResultSet : public Row {
public:
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&&) = delete;
    ~ResultSet();
    bool next();  // false after the last row; the cursor is then closed
    void close();

private:
    friend class Statement;
    ResultSet(Attachment* att, Transaction* tx, Firebird::IMessageMetadata* meta,
              detail::Handle<Firebird::IResultSet> cursor);
    detail::Handle<Firebird::IResultSet> cursor_;
};

// A prepared statement. Values are always bound, never pasted into the text:
// ":NAME" placeholders (bound by name, every occurrence) or "?" (bound by position).
// Binding a name the statement does not have, a position out of range, running it with a
// parameter left unbound, or running a SELECT with execute() is a programming error
// (std::logic_error), not a database error.
class Statement {
public:
    Statement(Attachment& att, Transaction& tx, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // A null QVariant binds NULL. Money binds exact cents; QDate/QDateTime bind DATE/TIMESTAMP.
    Statement& bind(const QString& name, const QVariant& value);
    Statement& bind(int position, const QVariant& value);
    template <typename T> Statement& bind(const QString& name, const T& value) {
        return bind(name, QVariant::fromValue(value));
    }
    template <typename T> Statement& bind(const char* name, const T& value) {
        return bind(QString::fromUtf8(name), QVariant::fromValue(value));
    }
    // An empty optional binds NULL.
    template <typename T> Statement& bind(const QString& name, const std::optional<T>& value) {
        return bind(name, toVariant(value));
    }
    template <typename T> Statement& bind(const char* name, const std::optional<T>& value) {
        return bind(QString::fromUtf8(name), toVariant(value));
    }
    template <typename T> Statement& bind(int position, const std::optional<T>& value) {
        return bind(position, toVariant(value));
    }
    bool hasParameter(const QString& name) const;
    int parameterCount() const { return static_cast<int>(values_.size()); }

    // Runs a statement that returns no cursor; the RETURNING values (or the outputs of
    // EXECUTE PROCEDURE) are in returned() afterwards. Returns the rows affected.
    quint64 execute();
    const Row& returned() const { return returned_; }

    ResultSet executeQuery();

    bool isSelect() const;

private:
    void checkAllBound() const;
    detail::Handle<Firebird::IMessageMetadata> buildInput(std::vector<unsigned char>& buffer);

    Attachment& att_;
    Transaction& tx_;
    detail::Handle<Firebird::IStatement> handle_;
    detail::Handle<Firebird::IMessageMetadata> inMeta_;
    detail::Handle<Firebird::IMessageMetadata> outMeta_;
    QStringList names_;
    std::vector<QVariant> values_;
    std::vector<bool> bound_;
    Row returned_;
    unsigned type_ = 0;
};

}  // namespace fb
