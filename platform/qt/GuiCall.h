#pragma once
// callOnGui: runs a function on the GUI thread and waits for it, for workers
// that need the user or the window.
//
// From the thread of `context` (the GUI thread: every context is an object of
// it) the function runs at once. From another thread it is handed to the
// application's thread and the caller waits until it has run.
// The hand-over is guarded by a standard mutex, so that what the caller wrote
// before the call is seen by the function and what the function wrote is seen
// by the caller after it — also by ThreadSanitizer, which does not see Qt's
// own locks. The object's thread must keep delivering events meanwhile.
#include <functional>
#include <type_traits>

class QObject;

namespace bv {

void callOnGui(QObject* context, const std::function<void()>& f);

// The same with a result.
template <class F>
auto callOnGuiFor(QObject* context, F&& f) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        callOnGui(context, [&] { f(); });
    } else {
        R result{};
        callOnGui(context, [&] { result = f(); });
        return result;
    }
}

}  // namespace bv
