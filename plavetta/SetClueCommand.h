#pragma once
// SetClueCommand: one clue typed into the open crossword, as an undoable step.
// It remembers the answer and the clue before and after; undo and redo hand the
// clue to `apply`, which the window provides (it sets the clue in its session
// and refreshes what shows it). Owned by the window's QUndoStack. GUI thread.
#include <QString>
#include <QUndoCommand>
#include <functional>

namespace bv {

class SetClueCommand : public QUndoCommand {
public:
    using Apply = std::function<void(size_t answer, const QString& clue)>;
    SetClueCommand(size_t answer, QString before, QString after, Apply apply, QUndoCommand* parent = nullptr);

    void undo() override { apply_(answer_, before_); }
    void redo() override { apply_(answer_, after_); }

private:
    size_t answer_;
    QString before_;
    QString after_;
    Apply apply_;
};

// ClueBatchCommand: many clues as one undoable step ("Sugerir todas"); its
// children are SetClueCommands. `around(true)` is called before they are all
// applied and `around(false)` after, so the window draws once.
class ClueBatchCommand : public QUndoCommand {
public:
    using Around = std::function<void(bool starting)>;
    ClueBatchCommand(const QString& text, Around around) : around_(std::move(around)) { setText(text); }

    void undo() override {
        around_(true);
        QUndoCommand::undo();
        around_(false);
    }
    void redo() override {
        around_(true);
        QUndoCommand::redo();
        around_(false);
    }

private:
    Around around_;
};

}  // namespace bv
