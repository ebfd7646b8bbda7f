#pragma once
// PlavettaWindow: the designer's main window. On the left the crosswords
// received (newest added at the bottom) and the answers of the open one with
// their clues; in the middle the crossword with the clues in their cells; below
// it the clue of the selected answer and the clues suggested for it (the
// memory's earlier clues first, then the short-word list's and the
// thesaurus's, each with its source; ClueSuggester).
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
// The crossword file on disk is watched: when another program (a second
// designer, `brisvane-cli finish`) replaces it, clues with nothing unsaved
// are read again at once, and unsaved ones are kept and the save asks before
// replacing what the other program wrote; so does a save over a crossword
// file beside the basic crossword that holds another crossword. A damaged
// crossword file is not opened (ClueSession).
// Keys: in the clue field Up and Down show the suggestions one by one in the
// field and Enter takes the one shown, Alt+1…9 takes one and goes on; a
// click takes one and stays; Ctrl+Z and Ctrl+Shift+Z undo and redo clues
// (text typed and not yet entered is dropped first). Enter on the last answer
// goes on to the first answer without a clue. Typing while the answer list
// has the focus goes to the clue field. "Siguiente sin pista" (F3) selects the
// next answer without a clue; "Sugerir todas" gives every answer without a
// clue its first suggestion, as one undo step, and marks those answers until
// the maker confirms the clue (Enter on it unchanged) or edits it. A
// suggestion from the memory can be deleted from it (Delete in the list, or
// its context menu).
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
#include "clues/ClueSuggester.h"
#include "plavetta/ClueSession.h"
#include "picture/FinishedPrint.h"
#include "plavetta/PrintDialog.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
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
    QListWidget* memoryList() const { return memoryList_; }  // the suggestions of the selected answer
    QPushButton* nextUncluedButton() const { return nextUnclued_; }
    QPushButton* suggestAllButton() const { return suggestAll_; }
    QUndoStack* undoStack() const { return undo_; }
    const std::optional<ClueSession>& session() const { return session_; }
    bool memoryAvailable() const { return memory_.isOpen(); }

    // Selects answer `index` of the open crossword.
    void selectAnswer(size_t index);
    std::optional<size_t> selectedAnswer() const { return selected_; }
    // Sets the clue of the selected answer (as Enter in the clue field does);
    // false with a message when it is refused.
    bool commitClue(const QString& text);
    // The suggestion chain: the memory alone until the language's sources are
    // added (the program adds them; tests may hand in a chain of their own,
    // which may borrow memory() for its memory source).
    void useLanguageSources(const std::string& language = "9");
    void setSuggester(ClueSuggester chain);
    ClueMemory& memory() { return memory_; }
    const std::vector<ClueSuggestion>& suggestions() const { return suggestions_; }
    // Takes suggestion `row` of the selected answer; `goOn` then selects the
    // next answer as Enter does. False when there is none or it is refused.
    bool takeSuggestion(int row, bool goOn);
    // Gives every answer with a clue cell and no clue its first suggestion,
    // as one undo step; answers how many were clued.
    size_t suggestAll();
    // Selects the first answer without a clue after the selected one (from the
    // top again); false when every answer has its clue.
    bool selectNextUnclued();
    // Is the clue of answer `index` a suggestion not yet confirmed or edited?
    bool isSuggested(size_t index) const;
    // Deletes suggestion `row` from the clue memory (when it came from there).
    bool forgetSuggestion(int row);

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
    // Tests answer the question whether to replace a crossword file changed on
    // disk (true: replace) through this; it receives the question's text.
    void setOverwriteAskForTest(std::function<bool(const QString&)> ask) { askOverwrite_ = std::move(ask); }
    // Looks at the crossword file on disk now (the watcher does so after
    // every change): reads it again when nothing is unsaved, otherwise says
    // that the save will ask.
    void checkDisk();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void showMemory();  // the suggestions of the selected answer
    void onReturn();
    void previewSuggestion(int step);
    void applyClue(size_t index, const QString& clue);
    void onCellClicked(int column, int row);
    void updateTitle();
    void exportWithDialog(const QString& filter, const QString& suffix);
    void printWithDialog();
    void importClues();
    void exportClues();
    void report(const QString& text);
    void watchOpenFile();
    // Asks whether to replace a crossword file another program changed.
    bool askOverwrite(const QString& text);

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
    QPushButton* nextUnclued_;
    QPushButton* suggestAll_;
    QUndoStack* undo_;
    PlavettaHelp* help_ = nullptr;

    std::optional<ClueSession> session_;
    std::optional<size_t> selected_;
    ClueMemory memory_;
    ClueSuggester suggester_;  // after memory_: its memory source borrows it
    std::vector<ClueSuggestion> suggestions_;  // shown in memoryList_
    std::vector<QString> suggestedText_;       // per answer: the clue "Sugerir todas" gave it
    QString previewed_;                        // the suggestion Up/Down put into the clue field
    int bulk_ = 0;                             // inside a batch of clues: draw once at its end
    PrintSettings print_;
    QString openPath_;
    std::function<QMessageBox::StandardButton()> ask_;
    std::function<bool(const QString&)> askOverwrite_;
    QFileSystemWatcher* watcher_;
    QTimer* diskCheck_;          // gathers a burst of changes into one look
    bool toldChanged_ = false;  // the status bar already said the file changed
    bool filling_ = false;  // the answer list is being rebuilt
};

}  // namespace bv
