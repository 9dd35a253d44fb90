/*
 * Caches the Firebird master and util interfaces and owns the per-call status and parameter-buffer
 * objects. It also turns a failed status vector into an FbError carrying the code of its first
 * error and every interpreted line joined by CRLF.
 */
#include "data/fb/fb_api.h"

#include <ibase.h>

#include <QStringList>

namespace fb::detail {

// A function-local static fetches each interface once, on first use, and keeps it for the rest of
// the program.
Firebird::IMaster* master() {
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* instance = master()->getUtilInterface();
    return instance;
}

namespace {

bool hasCode(const intptr_t* vector, long wanted) {
    // Each entry is a tag followed by a value, except isc_arg_cstring, which carries a length and
    // a pointer and so takes three slots.
    for (const intptr_t* p = vector; p && *p != isc_arg_end;) {
        if (p[0] == isc_arg_gds && p[1] == wanted) return true;
        if (p[0] == isc_arg_cstring) p += 3;
        else p += 2;
    }
    return false;
}

}  // namespace

FbError toError(const Firebird::IStatus* status, const QString& connection) {
    const intptr_t* vector = status->getErrors();
    long code = 0;
    if (vector && vector[0] == isc_arg_gds)
        code = static_cast<long>(vector[1]);

    QStringList lines;
    const ISC_STATUS* cursor = reinterpret_cast<const ISC_STATUS*>(vector);
    char buffer[1024];
    // Each fb_interpret call moves cursor past one message and returns 0 when none are left.
    while (cursor && fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);

    // Every transaction of the program is no-wait, so it never waits and can never be in a
    // real deadlock: Firebird 3 reports a row held by another transaction as "deadlock /
    // update conflicts with concurrent update". That is the no-wait lock conflict.
    if (code == isc_deadlock && hasCode(vector, isc_update_conflict)) {
        // With the code replaced, callers keyed on the lock conflict react to it, and the added
        // first line says so.
        code = isc_lock_conflict;
        lines.prepend(QStringLiteral("lock conflict on no wait transaction"));
    }
    // CRLF is the separator linhaDaMensagem splits on.
    return FbError(code, lines.join(QStringLiteral("\r\n")), connection);
}

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status() { status_->dispose(); }

Xpb::Xpb(unsigned kind, const unsigned char* initial, unsigned length) {
    // Errors here name no connection, since no attachment is involved yet.
    builder_ = call({}, [&](auto* st) { return util()->getXpbBuilder(st, kind, initial, length); });
}

Xpb::~Xpb() { builder_->dispose(); }

void Xpb::insertString(unsigned char tag, const QByteArray& value) {
    call({}, [&](auto* st) { builder_->insertString(st, tag, value.constData()); });
}

void Xpb::insertInt(unsigned char tag, int value) {
    call({}, [&](auto* st) { builder_->insertInt(st, tag, value); });
}

void Xpb::insertTag(unsigned char tag) {
    call({}, [&](auto* st) { builder_->insertTag(st, tag); });
}

const unsigned char* Xpb::buffer() {
    return call({}, [&](auto* st) { return builder_->getBuffer(st); });
}

unsigned Xpb::length() {
    return call({}, [&](auto* st) { return builder_->getBufferLength(st); });
}

}  // namespace fb::detail
