#pragma once
// JobRunner: long work of the desktop program (generation runs, the anagram
// search, the dictionary commands, the hand-off to the designer) on a worker
// thread. The GUI thread waits in a local event loop, so the window stays
// painted and answers input, and the command that started the job goes on
// only when the job has ended (its order of steps and questions stays that of
// work on one thread).
//
// While a job lasts:
// - the job's Host carries every call that needs the user (messages,
//   questions, input, file choice) to the GUI thread with a blocking queued
//   call and returns the answer; status texts go to the frame's status bar;
// - every menu command is disabled, mouse clicks and dropped files on the main
//   window are refused, and closing the window asks to quit: the stop flag is
//   set and the window closes once the job has ended;
// - with Options::keysToJob, key presses for the main window go into a queue
//   the job's Host answers pollKey from (a run's keys); otherwise Esc cancels
//   a cancellable job and other keys are dropped;
// - a job that lasts longer than Options::progressAfter shows a progress box
//   with the caption and text given and, when cancellable, "Cancelar". The
//   box never opens over a question of the job: while one is up it waits, and
//   shows once the question is answered (if the job still runs).
//
// Stopping: cancel (Esc, "Cancelar"), requestStop, closing the main window,
// the application quitting (QCoreApplication::exit, the session ending, the
// SIGTERM handler of the program) all set the job's stop flag; the job is to
// look at it and end early leaving nothing half-written. The worker is always
// waited for with events still delivered, so a job waiting on the GUI thread
// finishes.
//
// Ownership: the frame is borrowed; the worker owns nothing of the GUI. One
// job at a time; use from the GUI thread.
#include "platform/Host.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

class QAction;
class QThread;

namespace bv {

class MainFrame;
class QtHost;

class JobRunner : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString caption;  // of the progress box
        QString text;
        bool cancellable = false;
        bool keysToJob = false;
        // The progress box shows when the job lasts longer than this (never when negative).
        std::chrono::milliseconds progressAfter{400};
    };
    // The work: runs on the worker thread with the job's Host and stop flag.
    using Job = std::function<void(Host& host, const std::atomic<bool>& stop)>;

    explicit JobRunner(MainFrame& frame);
    ~JobRunner() override;

    bool running() const { return running_; }
    // Runs `job` to its end (see above): true when it ran without the stop
    // flag set, false when it was cancelled or stopped (or another job runs).
    bool run(const Options& options, const Job& job);
    // Sets the stop flag of the job running (nothing without one).
    void requestStop();
    bool stopRequested() const { return stop_.load(); }
    // The flag itself, for work that runs inside the job and looks at it.
    const std::atomic<bool>& stopFlag() const { return stop_; }
    // The main window was closed or the application quit during the last job.
    bool leaving() const { return leaving_; }

    // A key for the job, as if pressed in the main window (keysToJob jobs).
    void pushKey(int key);
    // The engine's key code of a Qt key: Esc 27, digits '0'..'9', others the Qt code.
    static int engineKey(int qtKey, const QString& text);
    // Esc and the digit keys: the keys the fill acts on.
    static bool fillKey(int key) { return key == kKeyEsc || (key >= '0' && key <= '9'); }

    // Runs `f` on the GUI thread and returns its result; from the GUI thread
    // it runs at once, from a worker it waits for the GUI thread.
    template <class F>
    auto onGui(F&& f) {
        using R = decltype(f());
        if (QObject::thread() == currentThread()) return f();
        if constexpr (std::is_void_v<R>) {
            callOnGui([&] { f(); });
        } else {
            R result{};
            callOnGui([&] { result = f(); });
            return result;
        }
    }

Q_SIGNALS:
    void started();
    void finished();
    // The progress box came up (tests answer or cancel it).
    void progressShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WorkerHost;
    static QThread* currentThread();
    void callOnGui(const std::function<void()>& f);
    // The first queued key; with fillOnly the first Esc or digit, others stay.
    std::optional<int> takeKey(bool fillOnly);
    void setCommandsEnabled(bool on);
    void closeBoxes();

    MainFrame& frame_;
    bool running_ = false;
    bool keysToJob_ = false;
    bool cancellable_ = false;
    bool leaving_ = false;
    std::atomic<bool> stop_{false};
    std::mutex keysMutex_;
    std::deque<int> keys_;
    std::vector<std::pair<QPointer<QAction>, bool>> disabled_;  // a menu rebuilt meanwhile deletes its actions
};

}  // namespace bv
