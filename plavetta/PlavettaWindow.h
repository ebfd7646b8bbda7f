#pragma once
// PlavettaWindow: the designer's main window. On the left the crosswords
// received (newest added at the bottom) and the answers of the open one with
// their clues; in the middle the crossword with the clues in their cells; below
// it the clue of the selected answer and the clues the memory offers for it.
//
// Work: pick a crossword, click an answer (in the list or on the grid; a click
// on a cell already selected switches between its across and down answer),
// type the clue and press Enter (the next answer is selected); "Guardar"
// writes the crossword file beside the basic crossword and puts the clues
// into the clue memory. Clue changes can be undone and redone. The title
// names the open crossword and marks unsaved clues; closing the window or
// opening another crossword with unsaved clues asks first (Save, Discard,
// Cancel). A crossword received while unsaved clues are open is listed but
// not opened.
//
// Failure: a file that cannot be read stays in the list and the canvas says
// why; a save that fails or a clue that is too long is refused with a message
// and nothing is lost; a clue memory that cannot be opened (locked, damaged)
// is reported in the status bar and the window works without it.
//
// The window owns its widgets, the open ClueSession and the ClueMemory; the
// DesignerServer is owned by main() and connected to addCrossword() and
// comeToFront(). GUI thread only.
#include "clues/ClueMemory.h"
#include "plavetta/ClueSession.h"
#include "picture/FinishedPrint.h"
#include "plavetta/PrintDialog.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QTreeWidget;
class QUndoStack;

namespace bv {

class CrosswordCanvas;
class PlavettaHelp;

class PlavettaWindow : public QMainWindow {
    Q_OBJECT
public:
    // `memoryPath` "" takes the user's clue memory (ClueMemory::defaultPath()).
    explicit PlavettaWindow(QWidget* parent = nullptr, const QString& memoryPath = {});
    ~PlavettaWindow() override;

    // Adds a received crossword to the list and opens it (unless unsaved clues
    // are open).
    void addCrossword(const QString& path);
    // Shows the window normally, raises it and asks for the focus.
    void comeToFront();

    QStringList crosswords() const;
    CrosswordCanvas* canvas() const { return canvas_; }
    QListWidget* list() const { return list_; }
    QTreeWidget* answerList() const { return answers_; }
    QLineEdit* clueEdit() const { return clueEdit_; }
    QListWidget* memoryList() const { return memoryList_; }
    QUndoStack* undoStack() const { return undo_; }
    const std::optional<ClueSession>& session() const { return session_; }
    bool memoryAvailable() const { return memory_.isOpen(); }

    // Selects answer `index` of the open crossword.
    void selectAnswer(size_t index);
    std::optional<size_t> selectedAnswer() const { return selected_; }
    // Sets the clue of the selected answer (as Enter in the clue field does);
    // false with a message when it is refused.
    bool commitClue(const QString& text);
    // Saves the open crossword and remembers its clues; false with a reason.
    bool saveCurrent(QString* error = nullptr);

    // Writes the open crossword by the file's suffix: .pdf (with `print`),
    // .svg, .png, .ipuz. False with a reason when none is open or the file
    // cannot be written.
    bool exportShown(const QString& path, QString* error = nullptr, const PrintSettings& print = {});

    // The print settings (page, margins, solution, furniture) as the next print uses them.
    PrintSettings& printSettings() { return print_; }
    // Takes printSettings() into the open crossword: furniture, and the cell
    // size the clues are set for.
    void applyPrintSettings();
    // Answers whose clue does not fit its cell at 6 pt, as last shown.
    const std::set<size_t>& unfitAnswers() const { return unfit_; }
    // The one clue size of the shown crossword (points).
    double clueSize() const { return clueSize_; }
    QLabel* fitLabel() const { return fitLabel_; }
    // Checks the clue being typed at once (the field does so 150 ms after a key).
    void checkTyped();
    bool typedClueUnfit() const { return pendingUnfit_; }

    // Tests answer the Save/Discard/Cancel question through this instead of a dialog.
    void setAskForTest(std::function<QMessageBox::StandardButton()> ask) { ask_ = std::move(ask); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openSelected();
    void openPath(const QString& path);
    // True when the open work may be left: saved, discarded, or nothing to save.
    bool maybeSave();
    // Enters the text of the clue field when it differs from the selected answer's clue.
    void commitPending();
    void refresh();
    void refreshAnswerRow(size_t index);
    // Sets the clues as the print does and shows them, marking those that do not fit.
    void showPicture();
    void showFit();
    PrintOptions printOptions() const;
    std::set<size_t> unfitAnswers(const ClueLayout& layout) const;
    void showMemory();
    void applyClue(size_t index, const QString& clue);
    void onCellClicked(int column, int row);
    void updateTitle();
    void exportWithDialog(const QString& filter, const QString& suffix);
    void printWithDialog();
    void importClues();
    void exportClues();
    void report(const QString& text);

    QListWidget* list_;
    QTreeWidget* answers_;
    CrosswordCanvas* canvas_;
    QLabel* clueLabel_;
    QLineEdit* clueEdit_;
    QListWidget* memoryList_;
    QLabel* memoryState_;
    QLabel* fitLabel_;
    QTimer* typedTimer_;
    std::set<size_t> unfit_;
    double clueSize_ = 0;
    bool pendingUnfit_ = false;
    QUndoStack* undo_;
    PlavettaHelp* help_ = nullptr;

    std::optional<ClueSession> session_;
    std::optional<size_t> selected_;
    ClueMemory memory_;
    PrintSettings print_;
    QString openPath_;
    std::function<QMessageBox::StandardButton()> ask_;
    bool filling_ = false;  // the answer list is being rebuilt
};

}  // namespace bv
