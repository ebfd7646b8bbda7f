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
    SetClueCommand(size_t answer, QString before, QString after, Apply apply);

    void undo() override { apply_(answer_, before_); }
    void redo() override { apply_(answer_, after_); }

private:
    size_t answer_;
    QString before_;
    QString after_;
    Apply apply_;
};

}  // namespace bv
