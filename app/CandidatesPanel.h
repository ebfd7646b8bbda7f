#pragma once
// CandidatesPanel: "Candidatos", a panel beside the grid that lists the words
// fitting the slot at the cursor in the typing direction (shell/Candidates.h):
// each with its score, best first, those that would leave a crossing slot
// without any word greyed. Return or a double click on a word places it (one
// step of "Deshacer"); "Rellenar el resto" fills the rest of the grid keeping
// every letter placed (the fill runs as a job, see Actions::fillRest). The
// list follows the cursor and the grid while the panel is shown; hidden, it
// costs nothing.
//
// The panel is thin: which words fit and which block is decided in shell/.
// Ownership: a dock widget of the main frame, which it borrows (with its
// AppState); owns its widgets and the undo steps of the grid. While a run
// holds the AppState's parts the list is empty and nothing is placed.
// GUI thread only.
#include "shell/Candidates.h"

#include <QDockWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace bv {

class MainFrame;

class CandidatesPanel : public QDockWidget {
    Q_OBJECT
public:
    struct Actions {
        // Fills the grid's open cells keeping its letters; true when the grid
        // was filled (the panel keeps the step before it for "Deshacer").
        std::function<bool()> fillRest;
    };
    // Words shown at most (the header counts them all).
    static constexpr std::size_t kShown = 300;

    CandidatesPanel(MainFrame& frame, Actions actions);

    // The list for the cursor's slot, made again now (when shown).
    void refresh();
    // Places the word of the list's current item; false when there is none,
    // editing is off or a run holds the grid.
    bool placeCurrent();
    bool fillRest();
    bool undo();

    QTreeWidget* list() const { return list_; }
    QLabel* header() const { return header_; }
    QPushButton* fillButton() const { return fill_; }
    QPushButton* undoButton() const { return undo_; }
    const std::optional<CandidateSlot>& slot() const { return slot_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Return and Enter in the list place its current word.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateButtons();

    MainFrame& frame_;
    Actions actions_;
    QLabel* header_;
    QTreeWidget* list_;
    QPushButton* place_;
    QPushButton* fill_;
    QPushButton* undo_;
    std::optional<CandidateSlot> slot_;
    GridUndo history_;
};

}  // namespace bv
