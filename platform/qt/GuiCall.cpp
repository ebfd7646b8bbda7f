#include "platform/qt/GuiCall.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace bv {

namespace {

struct PendingCall {
    std::mutex mutex;
    std::condition_variable ran;
    const std::function<void()>* f = nullptr;
    bool done = false;
};

}  // namespace

void callOnGui(QObject* context, const std::function<void()>& f) {
    if (!context || QThread::currentThread() == context->thread()) {
        f();
        return;
    }
    auto call = std::make_shared<PendingCall>();
    {
        std::lock_guard lock(call->mutex);
        call->f = &f;
    }
    QMetaObject::invokeMethod(
        context,
        [call] {
            std::unique_lock lock(call->mutex);
            const std::function<void()>* fn = call->f;
            // Not held while the function runs: it may show a modal box with
            // an event loop of its own.
            lock.unlock();
            (*fn)();
            lock.lock();
            call->done = true;
            call->ran.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(call->mutex);
    call->ran.wait(lock, [&] { return call->done; });
}

}  // namespace bv
