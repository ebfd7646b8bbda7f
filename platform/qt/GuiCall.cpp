#include "platform/qt/GuiCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace bv {

namespace {

struct PendingCall {
    const std::function<void()>* f = nullptr;
    bool done = false;
};

// The calls waiting for the GUI thread. Everything handed over passes this
// mutex, so that ThreadSanitizer (which does not see Qt's own locks) sees
// the order; the posted event itself carries nothing.
std::mutex pendingMutex;
std::condition_variable pendingRan;
std::deque<PendingCall*> pending;

// Runs the waiting calls when its (empty) event arrives on the GUI thread.
class Dispatcher : public QObject {
protected:
    void customEvent(QEvent*) override {
        std::unique_lock lock(pendingMutex);
        while (!pending.empty()) {
            PendingCall* call = pending.front();
            pending.pop_front();
            // Not held while the function runs: it may show a modal box with
            // an event loop of its own, where further calls arrive.
            lock.unlock();
            (*call->f)();
            lock.lock();
            call->done = true;
            pendingRan.notify_all();
        }
    }
};

Dispatcher* dispatcher() {
    static Dispatcher* d = [] {
        auto* object = new Dispatcher;  // lives as long as the program
        object->moveToThread(QCoreApplication::instance()->thread());
        return object;
    }();
    return d;
}

}  // namespace

void callOnGui(QObject* context, const std::function<void()>& f) {
    if (!context || QThread::currentThread() == context->thread() || !QCoreApplication::instance()) {
        f();
        return;
    }
    PendingCall call;
    call.f = &f;
    Dispatcher* d = dispatcher();
    {
        std::lock_guard lock(pendingMutex);
        pending.push_back(&call);
    }
    QCoreApplication::postEvent(d, new QEvent(QEvent::User));
    std::unique_lock lock(pendingMutex);
    pendingRan.wait(lock, [&] { return call.done; });
}

}  // namespace bv
