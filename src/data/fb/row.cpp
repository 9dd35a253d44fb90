/*
 * Decodes one fetched Firebird row from the message buffer the row holds. The type, scale, offset
 * and null offset of each column are read once from the output metadata. Every accessor first
 * checks the column's null indicator and returns empty for NULL, then copies the native value out
 * with memcpy and converts it. int64At, doubleAt and dateAt fall back to parsing the text form
 * when the type does not match. Blob columns are read on demand through the row's attachment and
 * transaction, which must still be open at that moment.
 */
#include "data/fb/row.h"

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/fb_api.h"
#include "data/fb/transaction.h"

namespace fb {

using detail::call;

namespace {

// 10 to the n by repeated multiplication; n = 0 gives 1 and pow10(2) gives 100.
qint64 pow10(int n) {
    qint64 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// The error Firebird itself gives when a value does not fit the type it is read into.
FbError foraDaFaixa(const QString& coluna, const QString& valor, const QString& conexao) {
    // Uses Firebird's own out-of-range code, so callers treat it like a server error. The
    // message's first line is the server's text and the second names the value and the column,
    // joined by CRLF like toError's lines.
    return FbError(isc_numeric_out_of_range,
                   QStringLiteral("numeric value is out of range\r\nO valor %1 da coluna %2 não cabe em um número inteiro")
                       .arg(valor, coluna),
                   conexao);
}

// Splits the engine's date value into year, month and day through IUtil.
QDate decodeDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    detail::util()->decodeDate(d, &y, &m, &day);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

// Firebird time fractions are ten-thousandths of a second, so dividing by 10 gives QTime's
// milliseconds; e.g. 12345 becomes 1234 ms.
QTime decodeTime(ISC_TIME t) {
    unsigned h = 0, m = 0, s = 0, frac = 0;
    detail::util()->decodeTime(t, &h, &m, &s, &frac);
    return QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s), static_cast<int>(frac / 10));
}

}  // namespace

// A null meta leaves a row with no columns and no buffer. Otherwise the row takes its own
// reference to the metadata, released later by the Handle. It sizes a zeroed buffer to the whole
// message and records each column's alias and layout. The low bit of a Firebird type only marks a
// nullable column, so it is cleared to match SQL_LONG and the like; NULL is read from the separate
// indicator instead.
Row::Row(Attachment* att, Transaction* tx, Firebird::IMessageMetadata* meta) : att_(att), tx_(tx) {
    if (!meta)
        return;
    meta->addRef();
    meta_.reset(meta);
    unsigned count = call(att->name(), [&](auto* st) { return meta_->getCount(st); });
    unsigned length = call(att->name(), [&](auto* st) { return meta_->getMessageLength(st); });
    buffer_.assign(length, 0);
    for (unsigned i = 0; i < count; ++i) {
        call(att->name(), [&](auto* st) {
            names_ << QString::fromUtf8(meta_->getAlias(st, i));
            fields_.push_back({meta_->getType(st, i) & ~1u, meta_->getSubType(st, i), meta_->getLength(st, i),
                               meta_->getScale(st, i), meta_->getOffset(st, i), meta_->getNullOffset(st, i)});
        });
    }
}

// Defined here, where the interfaces are complete types.
Row::~Row() = default;
Row::Row(Row&& o) noexcept = default;
Row& Row::operator=(Row&& o) noexcept = default;

// Empty when the row has no attachment; range errors use it to name the connection.
QString Row::connectionName() const { return att_ ? att_->name() : QString(); }

// Compares aliases ignoring case; when two columns share an alias the first wins, and -1 means
// absent.
int Row::indexOf(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A bad position is a programming error, so it throws std::logic_error rather than FbError.
int Row::index(int i) const {
    if (i < 0 || i >= names_.size())
        throw std::logic_error(QStringLiteral("Coluna %1 fora da faixa (%2 colunas)").arg(i).arg(names_.size()).toStdString());
    return i;
}

int Row::index(const QString& name) const {
    int i = indexOf(name);
    if (i < 0) throw std::logic_error(QStringLiteral("Coluna inexistente: %1").arg(name).toStdString());
    return i;
}

// The null indicator is a short at its own offset in the buffer; any nonzero value means SQL NULL.
bool Row::rawIsNull(int i) const {
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    return *reinterpret_cast<const short*>(buffer_.data() + f.nullOffset) != 0;
}

// Reads the blob whose id sits in the column's slot, 32 KiB at a time, through the row's
// attachment and the transaction the row was fetched in.
QByteArray Row::readBlob(int i) const {
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    ISC_QUAD id;
    std::memcpy(&id, buffer_.data() + f.offset, sizeof id);
    QByteArray out;
    call(att_->name(), [&](auto* st) {
        detail::Handle<Firebird::IBlob> blob(
            att_->attachedHandle()->openBlob(st, tx_->activeHandle("leitura de blob"), &id, 0, nullptr));
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            int rc = blob->getSegment(st, sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means the piece filled the chunk and more of the segment follows, so
            // both results append; any other result ends the loop.
            if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT)
                out.append(chunk, static_cast<int>(got));
            else
                break;
        }
        // On success, closing releases the blob interface; if close throws, the handle still
        // releases it.
        detail::endWith(blob, [&](auto* b) { b->close(st); });
    });
    return out;
}

// Chooses the QVariant type from the column type. Scaled integers become double and unscaled ones
// qint64; text blobs (subtype 1) become QString and other blobs raw bytes. Unlisted types fall
// back to their text.
QVariant Row::valueAt(int i) const {
    if (rawIsNull(i))
        return {};
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    switch (f.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (f.scale < 0) return *doubleAt(i);
        return *int64At(i);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return *doubleAt(i);
    case SQL_TYPE_DATE:
        return *dateAt(i);
    case SQL_TIMESTAMP:
        return *dateTimeAt(i);
    case SQL_TYPE_TIME:
        return *timeAt(i);
    case SQL_BOOLEAN:
        // A boolean is one byte in the buffer, and any nonzero byte is true.
        return *(buffer_.data() + f.offset) != 0;
    case SQL_BLOB:
        if (f.subType == 1) return *stringAt(i);
        return readBlob(i);
    default:
        return *stringAt(i);
    }
}

std::optional<qint64> Row::int64At(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    qint64 raw = 0;
    switch (f.type) {
    case SQL_SHORT: { short v; std::memcpy(&v, p, sizeof v); raw = v; break; }
    case SQL_LONG: { ISC_LONG v; std::memcpy(&v, p, sizeof v); raw = v; break; }
    case SQL_INT64: { ISC_INT64 v; std::memcpy(&v, p, sizeof v); raw = v; break; }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double d = *doubleAt(i);
        // 2^63 is exact in a double; anything at or past it (or not a number) has no integer.
        if (!(std::fabs(d) < 9223372036854775808.0)) throw foraDaFaixa(names_.value(i), QString::number(d, 'g', 17), connectionName());
        // llround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
        return static_cast<qint64>(std::llround(d));
    }
    default: {
        bool ok = false;
        // Any other type is read as trimmed text. Text that is not an integer, such as "12.5",
        // gives an empty optional rather than an error.
        qint64 v = stringAt(i)->trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return v;
    }
    }
    // Scaled integers are divided with truncation toward zero: raw 12345 at scale -2 (123.45)
    // gives 123, and -12345 gives -123. A positive scale multiplies instead.
    if (f.scale < 0) return raw / pow10(-f.scale);
    if (f.scale > 0) return raw * pow10(f.scale);
    return raw;
}

// Narrows int64At to int. A value outside int's range, e.g. 3000000000, throws the out-of-range
// FbError, while NULL stays empty.
std::optional<int> Row::intAt(int i) const {
    const auto v = int64At(i);
    if (!v) return std::nullopt;
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        throw foraDaFaixa(names_.value(i), QString::number(*v), connectionName());
    return static_cast<int>(*v);
}

std::optional<double> Row::doubleAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    switch (f.type) {
    case SQL_FLOAT: { float v; std::memcpy(&v, p, sizeof v); return v; }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: { double v; std::memcpy(&v, p, sizeof v); return v; }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 raw = 0;
        if (f.type == SQL_SHORT) { short v; std::memcpy(&v, p, sizeof v); raw = v; }
        else if (f.type == SQL_LONG) { ISC_LONG v; std::memcpy(&v, p, sizeof v); raw = v; }
        else { ISC_INT64 v; std::memcpy(&v, p, sizeof v); raw = v; }
        // The value is raw times 10 to the scale, e.g. raw 12345 at scale -2 gives 123.45, as
        // closely as a double can hold it.
        return static_cast<double>(raw) * std::pow(10.0, f.scale);
    }
    default: {
        bool ok = false;
        // Text accepts a decimal comma, so " 1,5 " reads as 1.5; text that is not a number gives
        // an empty optional.
        double v = stringAt(i)->trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok) return std::nullopt;
        return v;
    }
    }
}

// Exact integer columns are converted to cents without passing through double; every other type
// goes through doubleAt and Money::fromDouble.
std::optional<money::Money> Row::moneyAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    if (f.type == SQL_SHORT || f.type == SQL_LONG || f.type == SQL_INT64) {
        const unsigned char* p = buffer_.data() + f.offset;
        qint64 raw = 0;
        if (f.type == SQL_SHORT) { short v; std::memcpy(&v, p, sizeof v); raw = v; }
        else if (f.type == SQL_LONG) { ISC_LONG v; std::memcpy(&v, p, sizeof v); raw = v; }
        else { ISC_INT64 v; std::memcpy(&v, p, sizeof v); raw = v; }
        // shift is how many places the raw value must move to become cents: scale -2 gives 0 (raw
        // is already cents), and scale 0 gives 2 (raw 7 becomes 700).
        int shift = f.scale + 2;  // to cents
        if (shift >= 0) return money::Money::fromCents(raw * pow10(shift));
        // More than two decimals: round the exact value half to even.
        qint64 div = pow10(-shift);
        // With scale -4, div is 100. Raw 12345 gives q 123 and r 45, and twice is 90 < 100, so the
        // result is 123 cents. Raw 12350 is a tie with odd q 123, so it becomes 124. Raw 12250
        // ties with even q and stays 122. Raw -12350 becomes -124.
        qint64 q = raw / div, r = raw % div;
        qint64 twice = 2 * (r < 0 ? -r : r);
        if (twice > div || (twice == div && (q % 2) != 0)) q += raw < 0 ? -1 : 1;
        return money::Money::fromCents(q);
    }
    auto d = doubleAt(i);
    if (!d) return std::nullopt;
    return money::Money::fromDouble(*d);
}

// Gives every type a text form. Dates use dd/MM/yyyy, and timestamps add HH:mm:ss. Scaled integers
// show exactly -scale decimals, so raw 12345 at scale -2 gives "123.45". Booleans read TRUE or
// FALSE, and other non-text types get up to 15 significant digits.
std::optional<QString> Row::stringAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    switch (f.type) {
    case SQL_TEXT: {
        // f.length is the column's byte length, so the whole slot is decoded first and the
        // trailing padding is stripped afterwards.
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(p), static_cast<int>(f.length));
        // CHAR columns come padded to their byte length; the padding is not data.
        while (!s.isEmpty() && (s.back() == u' ' || s.back() == QChar(0))) s.chop(1);
        return s;
    }
    case SQL_VARYING: {
        // A VARCHAR slot starts with a 2-byte length, followed by that many bytes of UTF-8.
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_BLOB:
        return QString::fromUtf8(readBlob(i));
    case SQL_TYPE_DATE:
        return dateAt(i)->toString(QStringLiteral("dd/MM/yyyy"));
    case SQL_TIMESTAMP:
        return dateTimeAt(i)->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case SQL_TYPE_TIME:
        return timeAt(i)->toString(QStringLiteral("HH:mm:ss"));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (f.scale < 0) return QString::number(*doubleAt(i), 'f', -f.scale);
        return QString::number(*int64At(i));
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return QString::number(*doubleAt(i), 'g', 15);
    }
}

// A native DATE is decoded and a timestamp gives its date part. Any other type is parsed as
// dd/MM/yyyy text, and text in another layout gives an empty optional.
std::optional<QDate> Row::dateAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    if (f.type == SQL_TYPE_DATE) { ISC_DATE d; std::memcpy(&d, p, sizeof d); return decodeDate(d); }
    if (f.type == SQL_TIMESTAMP) return dateTimeAt(i)->date();
    QDate d = QDate::fromString(stringAt(i)->trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

// Only TIMESTAMP and DATE yield a value: a DATE becomes midnight of that day, and every other type
// gives an empty optional.
std::optional<QDateTime> Row::dateTimeAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    if (f.type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    if (f.type == SQL_TYPE_DATE) return QDateTime(*dateAt(i), QTime(0, 0));
    return std::nullopt;
}

// A TIME decodes directly and a timestamp gives its time part; every other type gives an empty
// optional.
std::optional<QTime> Row::timeAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    if (f.type == SQL_TYPE_TIME) { ISC_TIME t; std::memcpy(&t, p, sizeof t); return decodeTime(t); }
    if (f.type == SQL_TIMESTAMP) return dateTimeAt(i)->time();
    return std::nullopt;
}

// Returns raw bytes without text decoding: the whole blob, the used part of a VARCHAR, or the full
// CHAR slot with its padding kept, unlike stringAt. Other types give the UTF-8 of their text form.
std::optional<QByteArray> Row::bytesAt(int i) const {
    if (rawIsNull(i)) return std::nullopt;
    const detail::FieldInfo& f = fields_[static_cast<size_t>(i)];
    const unsigned char* p = buffer_.data() + f.offset;
    if (f.type == SQL_BLOB) return readBlob(i);
    if (f.type == SQL_VARYING) {
        unsigned short len;
        std::memcpy(&len, p, sizeof len);
        return QByteArray(reinterpret_cast<const char*>(p + 2), len);
    }
    if (f.type == SQL_TEXT) return QByteArray(reinterpret_cast<const char*>(p), static_cast<int>(f.length));
    return stringAt(i)->toUtf8();
}

}  // namespace fb
