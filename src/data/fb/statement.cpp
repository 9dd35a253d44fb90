/*
 * Prepares SQL through the Firebird OO API and runs it with bound values, turning each bound
 * QVariant into a message buffer whose metadata is built on every run. Statement parses named
 * placeholders, prepares once, and keeps one QVariant and one bound flag per input parameter. Both
 * execute() and executeQuery() go through buildInput, which checks that every parameter is bound,
 * then builds the metadata and fills the buffer. execute() writes output values into the Row kept
 * in returned_, while executeQuery() hands an open cursor to a ResultSet that fetches into its own
 * Row buffer. Every API call goes through call() with the attachment's name.
 */
#include "data/fb/statement.h"

#include <ibase.h>

#include <cstring>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/fb_api.h"
#include "data/fb/named_params.h"
#include "data/fb/transaction.h"

namespace fb {

using detail::call;

namespace {

// Character set ids passed to setCharSet for VARCHAR parameters: UTF-8 for strings, OCTETS for
// QByteArray values so that bytes are declared as binary rather than text.
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetOctets = 1;

ISC_DATE encodeDate(const QDate& d) {
    return detail::util()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                                      static_cast<unsigned>(d.day()));
}

// The API takes fractions of a second in ten-thousandths, so milliseconds are multiplied by 10:
// 12:30:05.250 gives fractions 2500.
ISC_TIME encodeTime(const QTime& t) {
    return detail::util()->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                                      static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10));
}

// Only these integer types are sent as INT64 with scale 0; a type that buildInput matches nowhere
// else is sent as text.
bool isIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- ResultSet ----

ResultSet::ResultSet(Attachment* att, Transaction* tx, Firebird::IMessageMetadata* meta,
                     detail::Handle<Firebird::IResultSet> cursor)
    : Row(att, tx, meta), cursor_(std::move(cursor)) {}

ResultSet::ResultSet(ResultSet&& o) noexcept = default;

// close() talks to the server and can throw; the exception is swallowed because a destructor must
// not throw.
ResultSet::~ResultSet() {
    try {
        close();
    } catch (...) {
        // A cursor that cannot be closed (the connection is gone) is still released.
    }
}

// Fetches into the inherited Row buffer, so the Row getters read the current row. Any result other
// than RESULT_OK, including end of data, closes the cursor; once cursor_ is empty, later calls
// return false without touching the server.
bool ResultSet::next() {
    if (!cursor_) return false;
    int rc = call(connectionName(), [&](auto* st) { return cursor_->fetchNext(st, buffer()); });
    if (rc == Firebird::IStatus::RESULT_OK) return true;
    close();
    return false;
}

// endWith runs the close and releases the handle, leaving cursor_ empty, so a second close (or the
// destructor's) returns early.
void ResultSet::close() {
    if (!cursor_) return;
    call(connectionName(), [&](auto* st) { detail::endWith(cursor_, [&](auto* c) { c->close(st); }); });
}

// ---- Statement ----

Statement::Statement(Attachment& att, Transaction& tx, const QString& sql) : att_(att), tx_(tx) {
    // Only parsed.sql is prepared; parsed.names supplies the parameter names that bind matches
    // against.
    ParsedSql parsed = parseNamedParameters(sql);
    names_ = parsed.names;
    QByteArray text = parsed.sql.toUtf8();
    att_.trace(QStringLiteral("prepare: ") + sql);
    call(att_.name(), [&](auto* st) {
        // Prepared inside the caller's transaction with the attachment's dialect.
        // PREPARE_PREFETCH_METADATA fetches the metadata together with the prepare, so the type,
        // input metadata and output metadata read below come with it.
        handle_.reset(att_.attachedHandle()->prepare(st, tx_.activeHandle("prepare"), 0, text.constData(),
                                                     static_cast<unsigned>(att_.dialect()),
                                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        type_ = handle_->getType(st);
        inMeta_.reset(handle_->getInputMetadata(st));
        outMeta_.reset(handle_->getOutputMetadata(st));
    });
    // One value slot and one bound flag per input parameter that the server reports. names_ is
    // padded with empty names so that indexes line up; a parameter with an empty name can only be
    // bound by position.
    unsigned count = call(att_.name(), [&](auto* st) { return inMeta_->getCount(st); });
    values_.resize(count);
    bound_.assign(count, false);
    while (names_.size() < static_cast<int>(count)) names_ << QString();
}

Statement::~Statement() {
    if (!handle_) return;
    try {
        call(att_.name(), [&](auto* st) { detail::endWith(handle_, [&](auto* h) { h->free(st); }); });
    } catch (...) {
        // Not freed on the server (the connection is gone): the handle is still released.
    }
}

// Compares against the upper-cased name as stored; a leading colon is not stripped here as it is
// in bind.
bool Statement::hasParameter(const QString& name) const { return names_.contains(name.toUpper()); }

Statement& Statement::bind(const QString& rawName, const QVariant& value) {
    // Names are matched upper-cased, with or without the colon: bind("id") and bind(":ID") both
    // hit ID.
    QString name = rawName.startsWith(u':') ? rawName.mid(1).toUpper() : rawName.toUpper();
    bool found = false;
    // The loop does not stop at the first match, so a name used twice in the SQL fills both of its
    // positions.
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            values_[static_cast<size_t>(i)] = value;
            bound_[static_cast<size_t>(i)] = true;
            found = true;
        }
    }
    if (!found) throw std::logic_error(QStringLiteral("Parâmetro inexistente: %1").arg(name).toStdString());
    return *this;
}

// Positions are 0-based and run up to parameterCount() - 1.
Statement& Statement::bind(int position, const QVariant& value) {
    if (position < 0 || position >= static_cast<int>(values_.size()))
        throw std::logic_error(
            QStringLiteral("Parâmetro %1 fora da faixa (%2 parâmetros)").arg(position).arg(values_.size()).toStdString());
    values_[static_cast<size_t>(position)] = value;
    bound_[static_cast<size_t>(position)] = true;
    return *this;
}

// Reports the first unbound parameter by name, or by its 1-based number when it has no name: an
// unbound third ? gives 3.
void Statement::checkAllBound() const {
    for (size_t i = 0; i < bound_.size(); ++i)
        if (!bound_[i])
            throw std::logic_error(QStringLiteral("Parâmetro não informado: %1")
                                       .arg(names_[static_cast<int>(i)].isEmpty() ? QString::number(i + 1)
                                                                                   : names_[static_cast<int>(i)])
                                       .toStdString());
}

bool Statement::isSelect() const {
    return type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd;
}

// Describes each parameter by the value given (the server converts to the column's type),
// except blobs, which are written as blobs, and NULLs, which keep the declared type.
detail::Handle<Firebird::IMessageMetadata> Statement::buildInput(std::vector<unsigned char>& buffer) {
    // Runs before anything is built, so an unbound parameter fails before any server call.
    checkAllBound();
    const unsigned count = static_cast<unsigned>(values_.size());
    // With no parameters, the buffer is empty and the metadata handle is empty; execute and
    // executeQuery then pass no input message.
    if (count == 0) {
        buffer.clear();
        return {};
    }
    // Text bytes are kept from the describing loop to the filling loop, so the declared length and
    // the copied bytes come from the same conversion.
    std::vector<QByteArray> texts(count);
    return call(att_.name(), [&](auto* st) {
        detail::Handle<Firebird::IMetadataBuilder> builder(inMeta_->getBuilder(st));
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& v = values_[i];
            // Firebird type codes carry nullability in the low bit. Clearing it gives the base
            // type, and every type set below adds 1, so each parameter gets a null flag.
            const unsigned declared = inMeta_->getType(st, i) & ~1u;
            // A NULL keeps its declared type (still nullable). A parameter declared as SQL_NULL
            // stays SQL_NULL.
            if (v.isNull()) {
                if (declared == SQL_NULL) builder->setType(st, i, SQL_NULL + 1);
                else builder->setType(st, i, declared | 1u);
                continue;
            }
            // A blob parameter is declared as a blob whatever the value's type; its content is
            // written in the second loop.
            if (declared == SQL_BLOB) {
                builder->setType(st, i, SQL_BLOB + 1);
                continue;
            }
            // Money is sent as INT64 with scale -2, that is, as its cents: 12.34 goes as 1234.
            if (v.canConvert<money::Money>() && v.userType() == qMetaTypeId<money::Money>()) {
                builder->setType(st, i, SQL_INT64 + 1);
                builder->setLength(st, i, sizeof(ISC_INT64));
                builder->setScale(st, i, -2);
            } else if (isIntegral(v)) {
                builder->setType(st, i, SQL_INT64 + 1);
                builder->setLength(st, i, sizeof(ISC_INT64));
                builder->setScale(st, i, 0);
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                builder->setType(st, i, SQL_DOUBLE + 1);
                builder->setLength(st, i, sizeof(double));
                builder->setScale(st, i, 0);
            } else if (v.typeId() == QMetaType::Bool) {
                builder->setType(st, i, SQL_BOOLEAN + 1);
                builder->setLength(st, i, 1);
            } else if (v.typeId() == QMetaType::QDate) {
                builder->setType(st, i, SQL_TYPE_DATE + 1);
                builder->setLength(st, i, sizeof(ISC_DATE));
            } else if (v.typeId() == QMetaType::QDateTime) {
                builder->setType(st, i, SQL_TIMESTAMP + 1);
                builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
            } else if (v.typeId() == QMetaType::QTime) {
                builder->setType(st, i, SQL_TYPE_TIME + 1);
                builder->setLength(st, i, sizeof(ISC_TIME));
            } else {
                // Everything else, QString and QByteArray included, is sent as VARCHAR, and the
                // server converts it to the declared type. An empty text is declared with length 1
                // and written with length 0.
                bool bytes = v.typeId() == QMetaType::QByteArray;
                texts[i] = bytes ? v.toByteArray() : v.toString().toUtf8();
                builder->setType(st, i, SQL_VARYING + 1);
                builder->setLength(st, i, static_cast<unsigned>(std::max<qsizetype>(1, texts[i].size())));
                builder->setCharSet(st, i, bytes ? kCharsetOctets : kCharsetUtf8);
            }
        }
        // The built metadata gives the offsets, null offsets and message length for the types
        // chosen above.
        detail::Handle<Firebird::IMessageMetadata> meta(builder->getMetadata(st));

        // The buffer is zero-filled, so the data bytes of a NULL stay 0.
        buffer.assign(meta->getMessageLength(st), 0);
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& v = values_[i];
            unsigned char* p = buffer.data() + meta->getOffset(st, i);
            // The null flag is -1 for NULL and 0 otherwise.
            short* nullFlag = reinterpret_cast<short*>(buffer.data() + meta->getNullOffset(st, i));
            *nullFlag = v.isNull() ? -1 : 0;
            if (v.isNull()) continue;
            // Switches on the type in the built metadata: the type chosen in the first loop, or
            // BLOB.
            switch (meta->getType(st, i) & ~1u) {
            case SQL_INT64: {
                // The same INT64 slot takes Money as cents and integers as they are.
                ISC_INT64 x = v.userType() == qMetaTypeId<money::Money>() ? v.value<money::Money>().cents() : v.toLongLong();
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case SQL_DOUBLE: { double x = v.toDouble(); std::memcpy(p, &x, sizeof x); break; }
            case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
            case SQL_TYPE_DATE: { ISC_DATE d = encodeDate(v.toDate()); std::memcpy(p, &d, sizeof d); break; }
            case SQL_TYPE_TIME: { ISC_TIME t = encodeTime(v.toTime()); std::memcpy(p, &t, sizeof t); break; }
            case SQL_TIMESTAMP: {
                QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            // The value is written into a new blob in this transaction, and only the blob id goes
            // into the message. 70000 bytes go as segments of 32768, 32768 and 4464.
            case SQL_BLOB: {
                QByteArray data = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                ISC_QUAD id{};
                detail::Handle<Firebird::IBlob> blob(
                    att_.attachedHandle()->createBlob(st, tx_.activeHandle("gravação de blob"), &id, 0, nullptr));
                for (qsizetype off = 0; off < data.size(); off += 32768) {
                    qsizetype n = std::min<qsizetype>(32768, data.size() - off);
                    blob->putSegment(st, static_cast<unsigned>(n), data.constData() + off);
                }
                // Closing ends the blob write; endWith then releases the blob handle.
                detail::endWith(blob, [&](auto* b) { b->close(st); });
                std::memcpy(p, &id, sizeof id);
                break;
            }
            case SQL_VARYING: {
                // VARCHAR layout in the message: a 2-byte length followed by the bytes.
                unsigned short len = static_cast<unsigned short>(texts[i].size());
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, texts[i].constData(), len);
                break;
            }
            default:
                break;
            }
        }
        return meta;
    });
}

// Refuses a SELECT and checks that the transaction is active before buildInput, so neither case
// creates blobs or other server-side work.
quint64 Statement::execute() {
    if (isSelect()) throw std::logic_error("Use executeQuery para um SELECT");
    auto* transaction = tx_.activeHandle("execute");
    std::vector<unsigned char> in;
    detail::Handle<Firebird::IMessageMetadata> meta = buildInput(in);
    att_.trace(QStringLiteral("execute"));
    // returned_ is replaced on every run: with a Row over the output metadata when the statement
    // has outputs, and with an empty Row otherwise. Values from an earlier run never remain.
    bool hasOutput = call(att_.name(), [&](auto* st) { return outMeta_->getCount(st) > 0; });
    returned_ = hasOutput ? Row(&att_, &tx_, outMeta_.get()) : Row();
    return call(att_.name(), [&](auto* st) {
        // meta is empty when there are no parameters, and then no input buffer is passed. The
        // result is the affected-row count reported by the server.
        handle_->execute(st, transaction, meta.get(), meta ? in.data() : nullptr, hasOutput ? outMeta_.get() : nullptr,
                         hasOutput ? returned_.buffer() : nullptr);
        return handle_->getAffectedRecords(st);
    });
}

// Unlike execute, this does not check isSelect. The cursor and outMeta_ go to a ResultSet, which
// fetches into a buffer laid out by that same output metadata.
ResultSet Statement::executeQuery() {
    auto* transaction = tx_.activeHandle("executeQuery");
    std::vector<unsigned char> in;
    detail::Handle<Firebird::IMessageMetadata> meta = buildInput(in);
    att_.trace(QStringLiteral("open cursor"));
    detail::Handle<Firebird::IResultSet> cursor(call(att_.name(), [&](auto* st) {
        return handle_->openCursor(st, transaction, meta.get(), meta ? in.data() : nullptr, outMeta_.get(), 0);
    }));
    return ResultSet(&att_, &tx_, outMeta_.get(), std::move(cursor));
}

}  // namespace fb
