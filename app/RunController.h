#pragma once
// RunController: generation runs of the desktop program, as jobs of the
// JobRunner (worker thread, the window answering input, commands disabled,
// leaving the program stops the run through its stop flag).
//
// While a run lasts:
// - every key press for the main window goes into a queue the engine takes
//   from: the fill's polls take only Esc and the digits (Esc ends the
//   attempt, a digit undoes words), the check between two crosswords takes
//   any key and asks whether to go on; so a letter key is never dropped by
//   the fill but waits for the end of the attempt;
// - the mouse cursor is hidden, and shows while a question is up;
// - the grid view shows a copy of the document with the work grid's letters
//   and the status bar the run's texts and counters (beside it, in a field
//   of their own), refreshed on a timer.
// A run stopped (the window closed, the program quitting) ends at the fill's
// next key poll, asks nothing and leaves only whole crosswords behind.
//
// Ownership: the frame, its AppState and the job runner are borrowed. The run's
// parts of the AppState are lent to a RunWorld on the GUI thread for the run
// and given back when it ends, before the frame hears of it; the worker owns
// nothing of the GUI and touches only that RunWorld and the atomic counters.
// One run at a time; use from the GUI thread.
#include "shell/RunCommands.h"

#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace bv {

class JobRunner;
class MainFrame;

class RunController : public QObject {
    Q_OBJECT
public:
    RunController(MainFrame& frame, JobRunner& jobs);
    ~RunController() override;

    bool running() const { return running_; }

    // Runs `request` to its end (see above). `onSaved` runs on the run's
    // worker thread after each saved crossword with its path and the run's
    // saved count so far (the hand-off to the designer runs there); it must
    // reach the GUI through JobRunner::onGui.
    RunOutcome run(RunRequest request, std::function<void(const std::string&, int)> onSaved = {});

    // A key for the engine, as if pressed in the main window during a run.
    void pushKey(int key);
    // The run's stop flag: the run ends at the fill's next key poll, asking nothing.
    void requestStop();
    JobRunner& jobs() { return jobs_; }

Q_SIGNALS:
    void runStarted();
    void runFinished();
    // A crossword was saved (on the GUI thread, while the worker waits, before
    // the run's own onSaved).
    void crosswordSaved(const QString& path, int saved);

private:
    void refresh();

    MainFrame& frame_;
    JobRunner& jobs_;
    bool running_ = false;
    std::unique_ptr<RunProgress> progress_;
    int shownVersion_ = -1;
    Kpoint shown_;  // what the view paints while the document belongs to the run
    QTimer* timer_ = nullptr;
    QLabel* counters_ = nullptr;
};

}  // namespace bv
