#pragma once

// Owning handles for the interfaces of the Firebird object API. Every interface the layer
// obtains is reference counted and must be release()d exactly once, also when a call in
// between throws: holding it in a Handle makes that automatic.
//
// The calls that end an object on the server (IStatement::free, IResultSet::close,
// IBlob::close, ITransaction::commit/rollback, IAttachment::detach) release the interface
// themselves when they succeed; after such a call the handle must let go without releasing
// again (endWith below).

#include <memory>
#include <utility>

namespace fb::detail {

struct Releaser {
    template <typename T>
    void operator()(T* p) const noexcept {
        if (p) p->release();
    }
};

template <typename T>
using Handle = std::unique_ptr<T, Releaser>;

// Runs f(interface), a call that releases the interface when it succeeds; the handle then
// lets go. When f throws, the handle still owns the interface (and releases it later).
template <typename T, typename F>
void endWith(Handle<T>& handle, F&& f) {
    std::forward<F>(f)(handle.get());
    (void)handle.release();  // ownership passed to the finished call: not a leak
}

}  // namespace fb::detail
