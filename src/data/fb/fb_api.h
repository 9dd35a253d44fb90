#pragma once

// Internal helpers over the Firebird object API: the master interface, a throwing status
// wrapper, and the translation of a failed status into FbError. Only the fb layer includes it.

#include <firebird/Interface.h>

#include <QString>

#include "data/fb/fb_error.h"

namespace fb::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// Turns the status of a failed call into an FbError (code = first error code).
FbError toError(const Firebird::IStatus* status, const QString& connection);

// A fresh throwing status for one call sequence; release() on destruction.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f(status) and converts a Firebird exception into FbError naming the connection.
template <typename F>
auto call(const QString& connection, F&& f) {
    Status st;
    try {
        return f(st.get());
    } catch (const Firebird::FbException& e) {
        throw toError(e.getStatus(), connection);
    }
}

// Builds a parameter buffer (DPB or TPB) and owns it.
class Xpb {
public:
    Xpb(unsigned kind, const unsigned char* initial = nullptr, unsigned length = 0);
    ~Xpb();
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    void insertString(unsigned char tag, const QByteArray& value);
    void insertInt(unsigned char tag, int value);
    void insertTag(unsigned char tag);
    const unsigned char* buffer();
    unsigned length();

private:
    Firebird::IXpbBuilder* builder_;
};

}  // namespace fb::detail
