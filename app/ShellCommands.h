#pragma once
// ShellCommands: the menu commands that reach past the grid — the model guide,
// the delete guide, the hand-off to the designer, the route commands and the
// route editor, the destination directory, the generation runs and the
// dialogs of the parameters, forced words, dictionary, language and anagrams.
// install() puts a handler for each into the main frame's command table, so
// the frame's menu shows them enabled.
//
// Ownership: the frame, its AppState and host are borrowed and outlive this
// object; it owns the designer link. Dialogs are made per command and edit
// their transfer records; what the records mean for the program is decided
// here, through shell/ and the core. GUI thread only.
#include "app/DesignerLink.h"

#include <QObject>
#include <memory>
#include <string>

namespace bv {

class AppState;
class RunController;
class MainFrame;
class QtHost;

class ShellCommands : public QObject {
    Q_OBJECT
public:
    explicit ShellCommands(MainFrame& frame, DesignerLink::Hooks designerHooks = {});
    ~ShellCommands() override;

    void install();

    DesignerLink& designerLink() { return *link_; }

    // The model guide (11852): dialog, rule file, caption, then a counted run
    // or the anagram search.
    void guideCommand();
    // What the guide does with a result (the dialog's part left out), for the
    // first paint and the tests: false when `result` is a cancel.
    bool applyGuideResult(int result);
    void deleteGuideCommand();
    void callDesignerCommand();

    void newRouteCommand();
    void autoRouteCommand();
    void optimiseRouteCommand();
    void saveRouteCommand();
    void loadRouteCommand();
    void editRouteCommand();
    void checkCommand();
    void destinationCommand();

    // Runs. runCounted is the guide's and "&Construye 5 y llame al Plavetta":
    // automatic route, then `count` crosswords, each handed to the designer,
    // the last one with the request to come to the front.
    void runCounted(int count);
    void build500Command();
    void buildEachCommand();
    // The complex menu's open-ended runs: "Generar con/sin respeto a la señal".
    void generateCommand(bool keepLetters);
    RunController& runs() { return *runs_; }

    // Hands one saved crossword to the designer; the directory "../Plavetta/"
    // is taken from is the run's save directory.
    void handToDesigner(const std::string& path, bool front);

Q_SIGNALS:
    // A counted run of `count` crosswords was asked for (the guide).
    void countedRunRequested(int count);
    // The anagram search was asked for (the guide's picture 105).
    void anagramSearchRequested();

private:
    AppState& app();
    QtHost& host();
    void makeRoute(bool waitCursor);

    MainFrame& frame_;
    std::unique_ptr<DesignerLink> link_;
    RunController* runs_;
};

}  // namespace bv
