#include "app/JobRunner.h"

#include "app/MainFrame.h"
#include "platform/qt/GuiCall.h"
#include "platform/qt/QtHost.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace bv {

namespace {

// How soon the progress box tries again when a question is up as it is due.
constexpr std::chrono::milliseconds kBoxRetry{50};

// Shows the mouse cursor for the length of a question (a run hides it).
struct CursorShown {
    CursorShown() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CursorShown() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The job's Host: calls that need the user go to the GUI thread and wait
// there; once the stop flag is set they return at once (no message, questions
// answered No, input cancelled). Key polls take from the runner's queue.
class JobRunner::WorkerHost : public Host {
public:
    WorkerHost(JobRunner& owner, QtHost& gui) : owner_(owner), gui_(gui) {}

    void report(std::string_view t, std::string_view c, Icon i) override {
        if (owner_.stopRequested()) return;
        owner_.onGui([&] {
            CursorShown shown;
            gui_.report(t, c, i);
        });
    }
    bool askYesNo(std::string_view t, std::string_view c, Icon i) override {
        if (owner_.stopRequested()) return false;
        return owner_.onGui([&] {
            CursorShown shown;
            return gui_.askYesNo(t, c, i);
        });
    }
    bool askOkCancel(std::string_view t, std::string_view c, Icon i) override {
        if (owner_.stopRequested()) return false;
        return owner_.onGui([&] {
            CursorShown shown;
            return gui_.askOkCancel(t, c, i);
        });
    }
    std::optional<int> pollKey() override { return owner_.takeKey(true); }
    std::optional<int> pollAnyKey() override { return owner_.takeKey(false); }
    // A run's progress reaches the window through its RunProgress.
    void showProgress(std::string_view, const std::vector<std::string>&) override {}
    void showCounters(std::string_view, std::string_view) override {}
    void setStatusText(std::string_view text) override {
        owner_.onGui([&] { gui_.setStatusText(text); });
    }
    std::optional<std::string> inputLine(std::string_view p, std::string_view c, std::string_view i) override {
        if (owner_.stopRequested()) return std::nullopt;
        return owner_.onGui([&] {
            CursorShown shown;
            return gui_.inputLine(p, c, i);
        });
    }
    std::optional<std::string> chooseFile(std::string_view c, std::string_view f, bool s) override {
        if (owner_.stopRequested()) return std::nullopt;
        return owner_.onGui([&] {
            CursorShown shown;
            return gui_.chooseFile(c, f, s);
        });
    }

private:
    JobRunner& owner_;
    QtHost& gui_;
};

JobRunner::JobRunner(MainFrame& frame) : QObject(&frame), frame_(frame) {
    // The application quitting (exit, the session ending) stops the job; the
    // worker is still waited for.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (running_) leaving_ = true;
        requestStop();
    });
}

JobRunner::~JobRunner() = default;

QThread* JobRunner::currentThread() { return QThread::currentThread(); }

void JobRunner::callOnGui(const std::function<void()>& f) { bv::callOnGui(this, f); }

int JobRunner::engineKey(int qtKey, const QString& text) {
    if (qtKey == Qt::Key_Escape) return kKeyEsc;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (text.size() == 1 && text[0].isDigit()) return text[0].toLatin1();
    return qtKey;
}

void JobRunner::pushKey(int key) {
    std::lock_guard lock(keysMutex_);
    keys_.push_back(key);
}

std::optional<int> JobRunner::takeKey(bool fillOnly) {
    std::lock_guard lock(keysMutex_);
    auto it = keys_.begin();
    if (fillOnly)
        while (it != keys_.end() && !fillKey(*it)) ++it;
    if (it == keys_.end()) return std::nullopt;
    const int k = *it;
    keys_.erase(it);
    return k;
}

void JobRunner::requestStop() {
    if (!running_) return;
    stop_ = true;
    closeBoxes();
}

// A question of the job that is up when the job is stopped is closed (and so
// answered No); the job asks nothing more.
void JobRunner::closeBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && w != &frame_ && !qobject_cast<QProgressDialog*>(w))
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
}

bool JobRunner::eventFilter(QObject* watched, QEvent* event) {
    if (!running_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != &frame_) return false;
    if (event->type() == QEvent::Close && w == &frame_) {
        // Closing the window leaves the program: the job stops first (a
        // question it is asking is answered No), and the window closes once
        // the job has ended.
        leaving_ = true;
        requestStop();
        event->ignore();
        return true;
    }
    // Questions of the job and the progress box work as usual.
    if (QApplication::activeModalWidget()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() >= Qt::Key_Shift && k->key() <= Qt::Key_ScrollLock) return true;  // a lone modifier
        if (keysToJob_)
            pushKey(engineKey(k->key(), k->text()));
        else if (k->key() == Qt::Key_Escape && cancellable_)
            requestStop();
        return true;
    }
    case QEvent::ShortcutOverride:
        event->accept();  // no shortcut fires: the key comes as a key press
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        return true;
    default:
        return false;
    }
}

void JobRunner::setCommandsEnabled(bool on) {
    if (!on) {
        disabled_.clear();
        for (QAction* a : frame_.menuBar()->findChildren<QAction*>()) {
            disabled_.emplace_back(a, a->isEnabled());
            a->setEnabled(false);
        }
        for (QAction* a : frame_.menuBar()->actions()) a->setEnabled(false);
    } else {
        for (QAction* a : frame_.menuBar()->actions()) a->setEnabled(true);
        for (auto& [a, was] : disabled_)
            if (a) a->setEnabled(was);
        disabled_.clear();
    }
}

bool JobRunner::run(const Options& options, const Job& job) {
    if (running_) return false;
    running_ = true;
    leaving_ = false;
    stop_ = false;
    keysToJob_ = options.keysToJob;
    cancellable_ = options.cancellable;
    setCommandsEnabled(false);
    qApp->installEventFilter(this);
    Q_EMIT started();

    WorkerHost host(*this, frame_.host());
    QEventLoop loop;
    // The job's end is handed over under a standard mutex as well, so that its
    // results are seen as written before the GUI thread reads them (Qt's own
    // wait is not visible to ThreadSanitizer).
    std::mutex endMutex;
    QThread* worker = QThread::create([&] {
        job(host, stop_);
        std::lock_guard lock(endMutex);
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);

    QPointer<QProgressDialog> box;
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, this, [&] {
        if (worker->isFinished() || stop_) return;
        // A question of the job is up: the box waits until it is answered. A
        // box opened over it would block it (the box is modal to the frame the
        // question belongs to) while the question blocks the box.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &frame_) {
            later.start(kBoxRetry);
            return;
        }
        box = new QProgressDialog(options.text, QString(), 0, 0, &frame_);
        box->setWindowTitle(options.caption);
        box->setWindowModality(Qt::WindowModal);
        box->setAutoClose(false);
        box->setAutoReset(false);
        box->setMinimumDuration(0);
        if (options.cancellable) {
            box->setCancelButtonText(QStringLiteral("Cancelar"));
            connect(box, &QProgressDialog::canceled, this, &JobRunner::requestStop);
            connect(box, &QDialog::rejected, this, &JobRunner::requestStop);  // Esc
        } else {
            box->setCancelButton(nullptr);
            // Esc and closing the box do not end a job that cannot stop.
            connect(box, &QProgressDialog::canceled, box, [b = box.data()] { b->show(); });
            connect(box, &QDialog::rejected, box, [b = box.data()] { b->show(); });
        }
        box->show();
        Q_EMIT progressShown();
    });
    if (options.progressAfter.count() >= 0) later.start(options.progressAfter);

    worker->start();
    if (!worker->isFinished()) loop.exec();
    // The loop also ends when the application quits; the worker is then
    // stopped and waited for with events still delivered (its questions are
    // answered No at once, its GUI calls still run).
    if (!worker->isFinished()) {
        leaving_ = true;
        requestStop();
        while (!worker->wait(10)) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    worker->wait();
    { std::lock_guard lock(endMutex); }
    delete worker;
    later.stop();
    delete box.data();

    qApp->removeEventFilter(this);
    setCommandsEnabled(true);
    {
        std::lock_guard lock(keysMutex_);
        keys_.clear();  // keys of this job do not reach the next
    }
    running_ = false;
    const bool whole = !stop_;
    Q_EMIT finished();
    // A close of the window during the job closes it now.
    if (leaving_ && !QCoreApplication::closingDown())
        QTimer::singleShot(0, &frame_, [f = &frame_] { f->close(); });
    return whole;
}

}  // namespace bv
