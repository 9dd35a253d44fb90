#pragma once

namespace Firebird { class ITransaction; }

namespace fb {

class Attachment;

// Transactions are read committed, record version, no wait: a row locked by another
// user's uncommitted change fails at once with a lock conflict instead of waiting.
class Transaction {
public:
    enum class Mode { ReadWrite, ReadOnly };

    explicit Transaction(Attachment& attachment, Mode mode = Mode::ReadWrite);
    ~Transaction();  // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void commitRetaining();  // keeps the transaction (and its cursors) open
    void rollback();
    void rollbackRetaining();
    bool isActive() const { return handle_ != nullptr; }

    Attachment& attachment() const { return attachment_; }
    Firebird::ITransaction* handle() const { return handle_; }

private:
    Attachment& attachment_;
    Firebird::ITransaction* handle_;
};

}  // namespace fb
