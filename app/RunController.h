#pragma once
// RunController: generation runs of the desktop program. A run goes on a
// worker thread; the GUI thread waits in a local event loop, so the window
// stays painted and the command that started the run goes on only when the
// run has ended (the order of steps and questions stays that of a run on one
// thread).
//
// While a run lasts:
// - the worker's Host calls that need the user (messages, questions, input,
//   file choice) are carried to the GUI thread with a blocking queued call and
//   return the user's answer; the mouse cursor, hidden for the run, shows
//   while such a box is up;
// - every key press for the main window goes into a queue the engine's
//   pollKey takes from (Esc and the digits act in the fill, any other key
//   between two crosswords brings the question); mouse clicks on the main
//   window are dropped, every menu command is disabled and the window does
//   not close;
// - the grid view shows a copy of the document with the work grid's letters
//   and the status bar the run's texts and counters, refreshed on a timer.
//
// Ownership: the frame and its AppState are borrowed; the worker owns nothing
// of the GUI and touches the AppState only through the run API. One run at a
// time; use from the GUI thread.
#include "shell/RunCommands.h"

#include <QPointer>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QAction;
class QLabel;
class QTimer;

namespace bv {

class MainFrame;

class RunController : public QObject {
    Q_OBJECT
public:
    explicit RunController(MainFrame& frame);
    ~RunController() override;

    bool running() const { return running_; }

    // Runs `request` to its end (see above). `onSaved` runs on the GUI thread
    // after each saved crossword with its path and the run's saved count so
    // far, while the worker waits.
    RunOutcome run(RunRequest request, std::function<void(const std::string&, int)> onSaved = {});

    // A key for the engine, as if pressed in the main window during a run.
    void pushKey(int key);
    // The engine's key code of a Qt key: Esc 27, digits '0'..'9', others the Qt code.
    static int engineKey(int qtKey, const QString& text);

Q_SIGNALS:
    void runStarted();
    void runFinished();
    // A crossword was saved (on the GUI thread, while the worker waits, before
    // the run's own onSaved).
    void crosswordSaved(const QString& path, int saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WorkerHost;
    std::optional<int> takeKey();
    void refresh();
    void setCommandsEnabled(bool on);

    MainFrame& frame_;
    bool running_ = false;
    std::unique_ptr<RunProgress> progress_;
    int shownVersion_ = -1;
    Kpoint shown_;  // what the view paints while the document belongs to the run
    QTimer* timer_ = nullptr;
    QLabel* counters_ = nullptr;
    std::mutex keysMutex_;
    std::deque<int> keys_;
    std::vector<std::pair<QPointer<QAction>, bool>> disabled_;  // a menu rebuilt meanwhile deletes its actions
};

}  // namespace bv
