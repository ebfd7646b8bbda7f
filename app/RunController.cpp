#include "app/RunController.h"

#include "app/MainFrame.h"
#include "platform/Cp1252.h"
#include "platform/qt/QtHost.h"
#include "view/TW4Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace bv {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Shows the mouse cursor for the length of a question, hidden again after.
struct CursorShown {
    CursorShown() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CursorShown() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The worker's Host: questions go to the GUI thread and wait there; key polls
// take from the controller's queue; progress is left to the run's RunProgress.
class RunController::WorkerHost : public Host {
public:
    WorkerHost(RunController& owner, QtHost& gui) : owner_(owner), gui_(gui) {}

    template <class F>
    auto onGui(F&& f) {
        using R = decltype(f());
        if (QThread::currentThread() == owner_.thread()) return f();
        R result{};
        QMetaObject::invokeMethod(
            &owner_, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }

    void report(std::string_view t, std::string_view c, Icon i) override {
        onGui([&] {
            CursorShown shown;
            gui_.report(t, c, i);
            return 0;
        });
    }
    bool askYesNo(std::string_view t, std::string_view c, Icon i) override {
        return onGui([&] {
            CursorShown shown;
            return gui_.askYesNo(t, c, i);
        });
    }
    bool askOkCancel(std::string_view t, std::string_view c, Icon i) override {
        return onGui([&] {
            CursorShown shown;
            return gui_.askOkCancel(t, c, i);
        });
    }
    std::optional<int> pollKey() override { return owner_.takeKey(); }
    void showProgress(std::string_view, const std::vector<std::string>&) override {}
    void showCounters(std::string_view, std::string_view) override {}
    void setStatusText(std::string_view) override {}
    std::optional<std::string> inputLine(std::string_view p, std::string_view c, std::string_view i) override {
        return onGui([&] {
            CursorShown shown;
            return gui_.inputLine(p, c, i);
        });
    }
    std::optional<std::string> chooseFile(std::string_view c, std::string_view f, bool s) override {
        return onGui([&] {
            CursorShown shown;
            return gui_.chooseFile(c, f, s);
        });
    }

private:
    RunController& owner_;
    QtHost& gui_;
};

RunController::RunController(MainFrame& frame) : QObject(&frame), frame_(frame) {}

RunController::~RunController() = default;

int RunController::engineKey(int qtKey, const QString& text) {
    if (qtKey == Qt::Key_Escape) return kKeyEsc;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (text.size() == 1 && text[0].isDigit()) return text[0].toLatin1();
    return qtKey;
}

void RunController::pushKey(int key) {
    std::lock_guard lock(keysMutex_);
    keys_.push_back(key);
}

std::optional<int> RunController::takeKey() {
    std::lock_guard lock(keysMutex_);
    if (keys_.empty()) return std::nullopt;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

bool RunController::eventFilter(QObject* watched, QEvent* event) {
    if (!running_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Questions of the run and other modal boxes work as usual.
    if (!w || w->window() != &frame_ || QApplication::activeModalWidget()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() < Qt::Key_Shift || k->key() > Qt::Key_ScrollLock)  // not a lone modifier
            pushKey(engineKey(k->key(), k->text()));
        return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    case QEvent::Close:
        if (w == &frame_) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void RunController::setCommandsEnabled(bool on) {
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

void RunController::refresh() {
    if (!progress_) return;
    const RunProgress::Snapshot s = progress_->snapshot();
    if (s.version == shownVersion_) return;
    shownVersion_ = s.version;
    // The work grid's rows, as the run last showed them, over the copy of the model.
    for (int row = 0; row < static_cast<int>(s.rows.size()) && row < shown_.height(); ++row) {
        const std::string cp = Cp1252::fromUtf8(s.rows[static_cast<size_t>(row)]);
        for (int col = 0; col < static_cast<int>(cp.size()) && col < shown_.width(); ++col) {
            if (shown_.isClue(col + 1, row + 1)) continue;
            const char c = cp[static_cast<size_t>(col)];
            shown_.setLetter(col + 1, row + 1, c == ' ' || c == '#' ? 0 : c);
        }
    }
    frame_.view()->viewport()->update();
    frame_.setStatusText(qs(s.statusBar));
    if (counters_) counters_->setText(qs(s.counters));
}

RunOutcome RunController::run(RunRequest request, std::function<void(const std::string&, int)> onSaved) {
    if (running_) return {};
    running_ = true;
    AppState& app = frame_.app();
    shown_ = app.document;
    frame_.view()->setDocument(&shown_);
    progress_ = std::make_unique<RunProgress>();
    shownVersion_ = -1;
    {
        std::lock_guard lock(keysMutex_);
        keys_.clear();
    }
    counters_ = new QLabel(&frame_);
    frame_.statusBar()->addPermanentWidget(counters_);
    setCommandsEnabled(false);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BlankCursor);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &RunController::refresh);
    timer_->start(100);
    Q_EMIT runStarted();

    WorkerHost host(*this, frame_.host());
    request.progress = progress_.get();
    request.onSaved = [this, &host, gui = std::move(onSaved)](const std::string& path) {
        const int saved = progress_->snapshot().saved;
        host.onGui([&] {
            refresh();
            Q_EMIT crosswordSaved(QString::fromStdString(path), saved);
            if (gui) gui(path, saved);
            return 0;
        });
    };
    RunOutcome outcome;
    QEventLoop loop;
    QThread* worker = QThread::create([&] { outcome = runGeneration(app, host, request); });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;

    timer_->stop();
    delete timer_;
    timer_ = nullptr;
    refresh();
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    setCommandsEnabled(true);
    frame_.statusBar()->removeWidget(counters_);
    delete counters_;
    counters_ = nullptr;
    running_ = false;
    frame_.documentChanged();
    Q_EMIT runFinished();
    return outcome;
}

}  // namespace bv
