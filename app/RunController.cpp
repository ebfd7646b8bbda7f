#include "app/RunController.h"

#include "app/DialogText.h"

#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "platform/Cp1252.h"
#include "platform/qt/QtHost.h"
#include "view/TW4Window.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace bv {

RunController::RunController(MainFrame& frame, JobRunner& jobs) : QObject(&frame), frame_(frame), jobs_(jobs) {}

RunController::~RunController() = default;

void RunController::pushKey(int key) { jobs_.pushKey(key); }

void RunController::requestStop() {
    if (running_) jobs_.requestStop();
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
    frame_.setStatusText(uiText(s.statusBar));
    // Without the blanks the counters line ends in (they cleared longer texts).
    if (counters_) counters_->setText(uiText(s.counters).trimmed());
}

RunOutcome RunController::run(RunRequest request, std::function<void(const std::string&, int)> onSaved) {
    if (running_ || jobs_.running()) return {};
    AppState& app = frame_.app();
    shown_ = app.document;
    // Lent here, on the GUI thread, and given back here after the job: the
    // worker touches only the RunWorld (and the atomic counters).
    std::unique_ptr<RunWorld> world = RunWorld::lend(app);
    if (!world) return {};
    running_ = true;
    frame_.view()->setDocument(&shown_);
    progress_ = std::make_unique<RunProgress>();
    shownVersion_ = -1;
    counters_ = new QLabel(&frame_);
    counters_->setObjectName(QStringLiteral("runCounters"));
    // A field of its own, apart from the status text however long either grows.
    counters_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    counters_->setContentsMargins(6, 0, 6, 0);
    frame_.statusBar()->addPermanentWidget(counters_);
    QApplication::setOverrideCursor(Qt::BlankCursor);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &RunController::refresh);
    timer_->start(100);
    Q_EMIT runStarted();

    request.progress = progress_.get();
    request.onSaved = [this, after = std::move(onSaved)](const std::string& path) {
        const int saved = progress_->snapshot().saved;
        jobs_.onGui([&] {
            refresh();
            Q_EMIT crosswordSaved(QString::fromStdString(path), saved);
        });
        if (after) after(path, saved);
    };
    RunOutcome outcome;
    JobRunner::Options options;
    options.keysToJob = true;
    options.progressAfter = std::chrono::milliseconds(-1);  // the window itself shows the run
    jobs_.run(options, [&](Host& host, const std::atomic<bool>& stop) {
        request.stop = &stop;
        outcome = runGeneration(*world, host, request);
    });
    world.reset();

    timer_->stop();
    delete timer_;
    timer_ = nullptr;
    refresh();
    QApplication::restoreOverrideCursor();
    frame_.statusBar()->removeWidget(counters_);
    delete counters_;
    counters_ = nullptr;
    running_ = false;
    frame_.documentChanged();
    Q_EMIT runFinished();
    return outcome;
}

}  // namespace bv
