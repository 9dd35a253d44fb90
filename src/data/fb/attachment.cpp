/*
 * Opens or creates one Firebird attachment through the dispatcher and runs a few attachment-level
 * commands. Every engine call goes through detail::call, so a failure becomes an FbError that
 * names the connection. The handle is the only engine state. detach and dropDatabase end it
 * through endWith; afterwards isAttached is false, repeat calls return at once and attachedHandle
 * throws. The destructor detaches and swallows any error.
 */
#include "data/fb/attachment.h"

#include <ibase.h>

#include <QRegularExpression>
#include <stdexcept>

#include "data/fb/fb_api.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace fb {

using detail::call;

namespace {

// Empty user, password and role are left out of the DPB; the character set and the dialect are
// always sent.
void fillDpb(detail::Xpb& dpb, const ConnectionParams& p) {
    if (!p.user.isEmpty())
        dpb.insertString(isc_dpb_user_name, p.user.toUtf8());
    if (!p.password.isEmpty())
        dpb.insertString(isc_dpb_password, p.password.toUtf8());
    if (!p.role.isEmpty())
        dpb.insertString(isc_dpb_sql_role_name, p.role.toUtf8());
    dpb.insertString(isc_dpb_lc_ctype, p.charset.toUtf8());
    dpb.insertInt(isc_dpb_sql_dialect, p.dialect);
}

}  // namespace

Attachment::Attachment(detail::Handle<Firebird::IAttachment> handle, ConnectionParams params)
    : handle_(std::move(handle)), params_(std::move(params)) {}

namespace {

// Attaches to or creates a database through the dispatcher, which picks the embedded engine
// for a file path and the remote provider for host:path.
template <typename Call>
Firebird::IAttachment* throughProvider(const ConnectionParams& params, Call&& call_) {
    // The dispatcher is released when this returns; the attachment it produced is owned by the
    // caller's handle.
    detail::Handle<Firebird::IProvider> provider(detail::master()->getDispatcher());
    return call(params.name, [&](auto* st) { return call_(provider.get(), st); });
}

}  // namespace

std::unique_ptr<Attachment> Attachment::open(const ConnectionParams& params) {
    detail::Xpb dpb(Firebird::IXpbBuilder::DPB);
    fillDpb(dpb, params);
    // The UTF-8 bytes stay in a local until the call returns, because the engine receives only a
    // pointer.
    QByteArray location = params.location.toUtf8();
    detail::Handle<Firebird::IAttachment> handle(throughProvider(params, [&](Firebird::IProvider* provider, auto* st) {
        return provider->attachDatabase(st, location.constData(), dpb.length(), dpb.buffer());
    }));
    return std::unique_ptr<Attachment>(new Attachment(std::move(handle), params));
}

std::unique_ptr<Attachment> Attachment::create(const ConnectionParams& params, int pageSize) {
    detail::Xpb dpb(Firebird::IXpbBuilder::DPB);
    fillDpb(dpb, params);
    // The page size (16384 unless given) and the database's default character set only matter when
    // creating.
    dpb.insertInt(isc_dpb_page_size, pageSize);
    dpb.insertString(isc_dpb_set_db_charset, params.charset.toUtf8());
    QByteArray location = params.location.toUtf8();
    detail::Handle<Firebird::IAttachment> handle(throughProvider(params, [&](Firebird::IProvider* provider, auto* st) {
        return provider->createDatabase(st, location.constData(), dpb.length(), dpb.buffer());
    }));
    return std::unique_ptr<Attachment>(new Attachment(std::move(handle), params));
}

Attachment::~Attachment() {
    try {
        detach();
    } catch (...) {
        // A dead connection cannot be detached; the handle drops our reference all the same.
    }
}

// If the engine call throws, endWith keeps the handle, so its destructor still releases the
// reference.
void Attachment::detach() {
    if (!handle_)
        return;
    call(params_.name, [&](auto* st) { detail::endWith(handle_, [&](auto* a) { a->detach(st); }); });
}

void Attachment::dropDatabase() {
    if (!handle_)
        return;
    call(params_.name, [&](auto* st) { detail::endWith(handle_, [&](auto* a) { a->dropDatabase(st); }); });
}

Firebird::IAttachment* Attachment::attachedHandle() const {
    if (!handle_)
        throw std::logic_error(QStringLiteral("Conexão %1 já encerrada").arg(params_.name).toStdString());
    return handle_.get();
}

void Attachment::executeImmediate(Transaction& tx, const QString& sql) {
    QByteArray text = sql.toUtf8();
    call(params_.name, [&](auto* st) {
        attachedHandle()->execute(st, tx.activeHandle("executeImmediate"), 0, text.constData(), static_cast<unsigned>(params_.dialect),
                         nullptr, nullptr, nullptr, nullptr);
    });
}

void Attachment::cancelOperation() noexcept {
    // Only reads the handle pointer, so another thread may call it while a statement runs; every
    // error is swallowed to keep it noexcept.
    Firebird::IAttachment* h = handle_.get();
    if (!h) return;
    try {
        call(params_.name, [&](auto* st) { h->cancelOperation(st, fb_cancel_raise); });
    } catch (...) {
        // Nothing was running, or the statement ended meanwhile.
    }
}

// A letter followed by at most 62 more characters; "GEN_1" passes, while "1GEN" and "A B" fail.
bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

qint64 Attachment::generatorValue(Transaction& tx, const QString& generator, qint64 increment) {
    // The name is spliced into the SQL text, because an identifier cannot be a parameter, so it
    // must pass the identifier check first.
    if (!isPlainIdentifier(generator))
        throw std::logic_error(QStringLiteral("Nome de gerador inválido: %1").arg(generator).toStdString());
    // A dialect 1 database (the assets one) knows no BIGINT; its increments fit an INTEGER.
    const QString tipo = params_.dialect == 1 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    // GEN_ID returns the value after adding the increment. For a generator at 41, increment 1
    // gives 42 and leaves it at 42; increment 0 gives 41.
    Statement st(*this, tx, QStringLiteral("SELECT GEN_ID(%1, CAST(:INC AS %2)) FROM RDB$DATABASE").arg(generator, tipo));
    st.bind(QStringLiteral("INC"), increment);
    auto rs = st.executeQuery();
    // RDB$DATABASE has exactly one row; a NULL result reads as 0.
    rs.next();
    return rs.getInt64(0).value_or(0);
}

}  // namespace fb
