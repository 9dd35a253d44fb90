#pragma once

#include "data/fb/handle.h"

namespace Firebird { class ITransaction; }

namespace fb {

class Attachment;

// Transactions are read committed, record version, no wait: a row locked by another
// user's uncommitted change fails at once with a lock conflict instead of waiting.
class Transaction {
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit Transaction(Attachment& attachment, Mode mode = Mode::ReadWrite);
    // One transaction over two databases, committed in two phases: what is written on both
    // lands on both or on neither (an import's postings and the marks of their sources).
    // Statements of either attachment run in it. The same attachment twice is an ordinary
    // transaction.
    Transaction(Attachment& primeira, Attachment& segunda);
    ~Transaction();  // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Committing, or keeping the transaction, after it ended is a programming error
    // (std::logic_error). rollback() after the end does nothing, so that a cleanup path
    // may call it whatever happened before.
    void commit();
    void commitRetaining();  // keeps the transaction (and its cursors) open
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return handle_ != nullptr; }

    Attachment& attachment() const { return attachment_; }
    Firebird::ITransaction* handle() const { return handle_.get(); }
    // The handle for a call that needs a live transaction (`use` names the call in the
    // std::logic_error thrown after the end).
    Firebird::ITransaction* activeHandle(const char* use) const;

private:
    Attachment& attachment_;
    detail::Handle<Firebird::ITransaction> handle_;
};

}  // namespace fb
