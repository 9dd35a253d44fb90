/*
 * Starts, commits and rolls back Firebird transactions on one attachment, or on two at once
 * through the distributed transaction coordinator. Every transaction starts with the same kind of
 * parameter block: read or write, read committed, record version, no wait. The handle is the only
 * state. commit and rollback end it and leave it empty, which activeHandle, isActive and the early
 * return in rollback check; the retaining forms keep it. The destructor rolls back whatever is
 * still open.
 */
#include "data/fb/transaction.h"

#include <ibase.h>

#include <stdexcept>
#include <string>

#include "data/fb/attachment.h"
#include "data/fb/fb_api.h"

namespace fb {

using detail::call;

namespace {

// Transaction parameter block: version first, then access mode, isolation, record version and lock
// resolution. Only the access mode depends on mode.
struct Tpb {
    unsigned char bytes[5];
    explicit Tpb(Transaction::Mode mode)
        : bytes{isc_tpb_version3,
                static_cast<unsigned char>(mode == Transaction::Mode::ReadOnly ? isc_tpb_read : isc_tpb_write),
                isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait} {}
};

}  // namespace

Transaction::Transaction(Attachment& attachment, Mode mode) : attachment_(attachment) {
    const Tpb tpbMode(mode);
    const auto& tpb = tpbMode.bytes;
    attachment.trace(QStringLiteral("start transaction"));
    handle_.reset(call(attachment.name(), [&](auto* st) {
        return attachment.attachedHandle()->startTransaction(st, sizeof tpb, tpb);
    }));
}

// Both attachments get the same read-write block. The same attachment passed twice takes the
// ordinary start, because the coordinator is only used across two attachments.
Transaction::Transaction(Attachment& primeira, Attachment& segunda) : attachment_(primeira) {
    const Tpb tpb(Mode::ReadWrite);
    if (&primeira == &segunda) {
        primeira.trace(QStringLiteral("start transaction"));
        handle_.reset(call(primeira.name(), [&](auto* st) {
            return primeira.attachedHandle()->startTransaction(st, sizeof tpb.bytes, tpb.bytes);
        }));
        return;
    }
    primeira.trace(QStringLiteral("start distributed transaction with ") + segunda.name());
    handle_.reset(call(primeira.name(), [&](auto* st) {
        Firebird::IDtcStart* inicio = detail::master()->getDtc()->startBuilder(st);
        try {
            inicio->addWithTpb(st, primeira.attachedHandle(), sizeof tpb.bytes, tpb.bytes);
            inicio->addWithTpb(st, segunda.attachedHandle(), sizeof tpb.bytes, tpb.bytes);
            return inicio->start(st);  // disposes of the builder when it succeeds
        } catch (...) {
            // start() disposes of the builder only when it succeeds, so the builder is disposed
            // here on failure before rethrowing.
            inicio->dispose();
            throw;
        }
    }));
}

Transaction::~Transaction() {
    try {
        rollback();
    } catch (...) {
        // A dead connection cannot roll back: the handle still drops our reference.
    }
}

Firebird::ITransaction* Transaction::activeHandle(const char* use) const {
    if (!handle_)
        throw std::logic_error(std::string("Transação já encerrada: ") + use);
    return handle_.get();
}

void Transaction::commit() {
    // Called for its check alone: committing an ended transaction throws before any trace or
    // server call.
    activeHandle("commit");
    attachment_.trace(QStringLiteral("commit"));
    call(attachment_.name(), [&](auto* st) { detail::endWith(handle_, [&](auto* t) { t->commit(st); }); });
}

void Transaction::commitRetaining() {
    // A retaining commit keeps handle_, so the transaction stays active afterwards.
    auto* t = activeHandle("commitRetaining");
    call(attachment_.name(), [&](auto* st) { t->commitRetaining(st); });
}

// Returns quietly after the end, which lets the destructor call it unconditionally.
void Transaction::rollback() {
    if (!handle_)
        return;
    attachment_.trace(QStringLiteral("rollback"));
    call(attachment_.name(), [&](auto* st) { detail::endWith(handle_, [&](auto* t) { t->rollback(st); }); });
}

void Transaction::rollbackRetaining() {
    auto* t = activeHandle("rollbackRetaining");
    call(attachment_.name(), [&](auto* st) { t->rollbackRetaining(st); });
}

}  // namespace fb
