#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/fb/handle.h"
#include "data/money/money.h"

namespace Firebird { class IMessageMetadata; }

namespace fb {

namespace detail {
struct FieldInfo {
    unsigned type;
    int subType;
    unsigned length;
    int scale;
    unsigned offset;
    unsigned nullOffset;
};
}  // namespace detail

class Attachment;
class Transaction;

// One row of a result (a fetched row or the RETURNING values of a statement), with typed,
// nullable getters by column index or by name (case-insensitive). Text blobs read as text.
// Asking for a column the row does not have is a programming error (std::logic_error).
class Row {
public:
    Row() = default;
    Row(Attachment* att, Transaction* tx, Firebird::IMessageMetadata* meta);
    ~Row();
    Row(Row&& other) noexcept;
    Row& operator=(Row&& other) noexcept;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    int columnCount() const { return static_cast<int>(names_.size()); }
    QString columnName(int i) const { return names_.value(i); }
    const QStringList& columnNames() const { return names_; }
    int indexOf(const QString& name) const;  // -1 when absent
    bool hasColumn(const QString& name) const { return indexOf(name) >= 0; }

    template <typename C> bool isNull(C col) const { return rawIsNull(index(col)); }
    template <typename C> QVariant value(C col) const { return valueAt(index(col)); }
    template <typename C> std::optional<qint64> getInt64(C col) const { return int64At(index(col)); }
    // A value beyond the range of int is refused (FbError, numeric value out of range).
    template <typename C> std::optional<int> getInt(C col) const { return intAt(index(col)); }
    template <typename C> std::optional<double> getDouble(C col) const { return doubleAt(index(col)); }
    template <typename C> std::optional<money::Money> getMoney(C col) const { return moneyAt(index(col)); }
    template <typename C> std::optional<QString> getString(C col) const { return stringAt(index(col)); }
    template <typename C> std::optional<QDate> getDate(C col) const { return dateAt(index(col)); }
    template <typename C> std::optional<QDateTime> getDateTime(C col) const { return dateTimeAt(index(col)); }
    template <typename C> std::optional<QTime> getTime(C col) const { return timeAt(index(col)); }
    template <typename C> std::optional<QByteArray> getBytes(C col) const { return bytesAt(index(col)); }
    // Text or "" when NULL.
    template <typename C> QString text(C col) const { return stringAt(index(col)).value_or(QString()); }

    unsigned char* buffer() { return buffer_.data(); }
    QString connectionName() const;
    Firebird::IMessageMetadata* metadata() const { return meta_.get(); }

private:
    int index(int i) const;
    int index(const QString& name) const;
    int index(const char* name) const { return index(QString::fromUtf8(name)); }
    bool rawIsNull(int i) const;
    QVariant valueAt(int i) const;
    std::optional<qint64> int64At(int i) const;
    std::optional<int> intAt(int i) const;
    std::optional<double> doubleAt(int i) const;
    std::optional<money::Money> moneyAt(int i) const;
    std::optional<QString> stringAt(int i) const;
    std::optional<QDate> dateAt(int i) const;
    std::optional<QDateTime> dateTimeAt(int i) const;
    std::optional<QTime> timeAt(int i) const;
    std::optional<QByteArray> bytesAt(int i) const;
    QByteArray readBlob(int i) const;

    Attachment* att_ = nullptr;
    Transaction* tx_ = nullptr;
    detail::Handle<Firebird::IMessageMetadata> meta_;
    std::vector<unsigned char> buffer_;
    std::vector<detail::FieldInfo> fields_;
    QStringList names_;
};

}  // namespace fb
