#include "data/fb/transaction.h"

#include <ibase.h>

#include <stdexcept>
#include <string>

#include "data/fb/attachment.h"
#include "data/fb/fb_api.h"

namespace fb {

using detail::call;

Transaction::Transaction(Attachment& attachment, Mode mode) : attachment_(attachment) {
    const unsigned char tpb[] = {
        isc_tpb_version3,
        static_cast<unsigned char>(mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        isc_tpb_nowait,
    };
    attachment.trace(QStringLiteral("start transaction"));
    handle_.reset(call(attachment.name(), [&](auto* st) {
        return attachment.attachedHandle()->startTransaction(st, sizeof tpb, tpb);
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
    activeHandle("commit");
    attachment_.trace(QStringLiteral("commit"));
    call(attachment_.name(), [&](auto* st) { detail::endWith(handle_, [&](auto* t) { t->commit(st); }); });
}

void Transaction::commitRetaining() {
    auto* t = activeHandle("commitRetaining");
    call(attachment_.name(), [&](auto* st) { t->commitRetaining(st); });
}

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
