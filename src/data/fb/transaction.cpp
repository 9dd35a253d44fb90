#include "data/fb/transaction.h"

#include <ibase.h>

#include "data/fb/attachment.h"
#include "data/fb/fb_api.h"

namespace fb {

using detail::call;

Transaction::Transaction(Attachment& attachment, Mode mode) : attachment_(attachment), handle_(nullptr) {
    const unsigned char tpb[] = {
        isc_tpb_version3,
        static_cast<unsigned char>(mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        isc_tpb_nowait,
    };
    attachment.trace(QStringLiteral("start transaction"));
    handle_ = call(attachment.name(), [&](auto* st) {
        return attachment.handle()->startTransaction(st, sizeof tpb, tpb);
    });
}

Transaction::~Transaction() {
    if (!handle_)
        return;
    try {
        rollback();
    } catch (...) {
        if (handle_) handle_->release();
        handle_ = nullptr;
    }
}

void Transaction::commit() {
    attachment_.trace(QStringLiteral("commit"));
    call(attachment_.name(), [&](auto* st) { handle_->commit(st); });
    handle_ = nullptr;
}

void Transaction::commitRetaining() {
    call(attachment_.name(), [&](auto* st) { handle_->commitRetaining(st); });
}

void Transaction::rollback() {
    if (!handle_)
        return;
    attachment_.trace(QStringLiteral("rollback"));
    call(attachment_.name(), [&](auto* st) { handle_->rollback(st); });
    handle_ = nullptr;
}

void Transaction::rollbackRetaining() {
    call(attachment_.name(), [&](auto* st) { handle_->rollbackRetaining(st); });
}

}  // namespace fb
