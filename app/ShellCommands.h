#pragma once
// ShellCommands: the menu commands that reach past the grid. It keeps the
// model guide, the delete guide, the hand-off to the designer, the
// destination directory, the score floor, the generation runs and the forced
// words itself, and owns one glue class per other area: RouteMenu (route
// commands and route editor), ParameterMenu, DictionaryMenu (with the
// language) and AnagramMenu. install() puts a handler for each command into
// the main frame's command table, so the frame's menu shows them enabled.
//
// This class is the Qt glue only: it shows the dialogs, runs long work as
// jobs, and hands every decision to the window-less commands of shell/ (one
// class per area in shell/commands/: RouteCommands, DictionaryCommands,
// AnagramCommands, ParameterCommands, ForcedCommands, RunMenuCommands,
// ModelCommands), which the command line shares.
//
// Ownership: the frame, its AppState and host are borrowed and outlive this
// object; it owns the designer link and the four area classes. Dialogs are
// made per command and edit their transfer records. GUI thread only.
#include "app/DesignerLink.h"

#include <QObject>
#include <memory>
#include <string>

namespace bv {

class AnagramMenu;
class CandidatesPanel;
class AppState;
class DictionaryMenu;
class JobRunner;
class MainFrame;
class ParameterMenu;
class QtHost;
class RouteMenu;
class RunController;
struct AnagramSettings;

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

    void destinationCommand();
    // The score floor of the runs (AppState::minScore, saved in the rule file).
    void minScoreCommand();

    // "Generar con palabras obligatorias...": the dialog, then a forced run.
    void forcedCommand();
    // The anagram search (AnagramMenu's dialogs and search).
    void anagramCommand();

    // Runs. runCounted is the guide's and "&Construye 5 y llame al Plavetta":
    // automatic route, then `count` crosswords, each handed to the designer,
    // the last one with the request to come to the front.
    void runCounted(int count);
    void build500Command();
    void buildEachCommand();
    // The complex menu's open-ended runs: "Generar con/sin respeto a la señal".
    void generateCommand(bool keepLetters);
    RunController& runs() { return *runs_; }
    // "&Candidatos": shows or hides the candidates panel beside the grid.
    void candidatesCommand();
    CandidatesPanel& candidates() { return *candidates_; }
    // The panel's "Rellenar el resto": one fill of the grid keeping its
    // letters (a counted run of one into a scratch folder, nothing saved for
    // the user); true when the grid was filled.
    bool fillRestCommand();
    static constexpr int kFillRestAttempts = 200;

    // Hands one saved crossword to the designer; the directory "../Plavetta/"
    // is taken from is the run's save directory. Runs as a job (off the
    // window's thread, "Cancelar" stops the waits), or inside the job running.
    void handToDesigner(const std::string& path, bool front);
    // AnagramMenu::search: the anagram search of `mode` (AnaDialog's) as a
    // cancellable job; true when it ran to its end and `output` holds its
    // answers. Cancelled or failed, `output` stays as it was.
    bool anagramSearch(int mode, const std::string& text, const std::string& given, const std::string& listFile,
                       const AnagramSettings& settings, const std::string& output);
    JobRunner& jobs() { return *jobs_; }

Q_SIGNALS:
    // A counted run of `count` crosswords was asked for (the guide).
    void countedRunRequested(int count);
    // The anagram search was asked for (the guide's picture 105).
    void anagramSearchRequested();

private:
    AppState& app();
    QtHost& host();
    void handOff(const std::string& path, bool front, const QString& relativeTo);

    MainFrame& frame_;
    std::unique_ptr<DesignerLink> link_;
    JobRunner* jobs_;  // owned by the frame, like runs_
    RunController* runs_;
    CandidatesPanel* candidates_;  // a dock widget of the frame
    std::unique_ptr<RouteMenu> route_;
    std::unique_ptr<ParameterMenu> parameters_;
    std::unique_ptr<DictionaryMenu> dictionary_;
    std::unique_ptr<AnagramMenu> anagrams_;
};

}  // namespace bv
