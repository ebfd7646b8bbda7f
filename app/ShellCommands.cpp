/*
 * Creates the job runner, the run controller, the menu helpers and the candidates dock, and
 * install() binds each command id on the frame to its handler. The run commands follow one
 * pattern: they return at once while a run is going, fill a RunRequest, call RunController::run,
 * which blocks until the job ends, and then tell the frame that the document changed. Hand-offs to
 * the designer go through DesignerLink, either inside the current job or as a cancellable job of
 * their own. Guide results and anagram searches reach runCounted and anagramCommand through queued
 * signals, so they start only after the dialog that asked for them has returned.
 */
#include "app/ShellCommands.h"

#include "app/AnagramMenu.h"
#include "app/CandidatesPanel.h"
#include "app/DictionaryMenu.h"
#include "app/DialogText.h"
#include "app/GadTDialog.h"
#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "app/ParameterMenu.h"
#include "app/RouteMenu.h"
#include "app/RunController.h"
#include "app/Sletdia.h"
#include "app/TTvangDialog.h"
#include "platform/qt/QtHost.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"
#include "shell/Candidates.h"
#include "shell/ModelGuide.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"
#include "shell/commands/ForcedCommands.h"
#include "shell/commands/RunMenuCommands.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace bv {

ShellCommands::ShellCommands(MainFrame& frame, DesignerLink::Hooks designerHooks) : QObject(&frame), frame_(frame) {
    jobs_ = new JobRunner(frame_);
    // A hook left empty by the caller gets a default that raises the main window; onGui carries
    // that to the GUI thread, because the link is used inside jobs.
    if (!designerHooks.raiseMain)
        designerHooks.raiseMain = [this] {
            jobs_->onGui([this] {
                frame_.raise();
                frame_.activateWindow();
            });
        };
    link_ = std::make_unique<DesignerLink>(QString(), std::move(designerHooks));
    // The run controller and the menu helpers take *jobs_, so the runner has to exist first.
    runs_ = new RunController(frame_, *jobs_);
    route_ = std::make_unique<RouteMenu>(frame_);
    parameters_ = std::make_unique<ParameterMenu>(frame_);
    dictionary_ = std::make_unique<DictionaryMenu>(frame_, *jobs_);
    anagrams_ = std::make_unique<AnagramMenu>(frame_, *jobs_);
    // The panel's fill-rest action calls back into fillRestCommand and gets its bool.
    candidates_ = new CandidatesPanel(frame_, {.fillRest = [this] { return fillRestCommand(); }});
    frame_.addDockWidget(Qt::RightDockWidgetArea, candidates_);
    candidates_->hide();
    // The queued connection makes the counted run start from the event loop, not from inside
    // applyGuideResult.
    connect(this, &ShellCommands::countedRunRequested, this, &ShellCommands::runCounted, Qt::QueuedConnection);
}

ShellCommands::~ShellCommands() = default;

AppState& ShellCommands::app() { return frame_.app(); }
QtHost& ShellCommands::host() { return frame_.host(); }

void ShellCommands::install() {
    frame_.setCommand(cmd::kGuide, [this] { guideCommand(); });
    frame_.setCommand(cmd::kDeleteGuide, [this] { deleteGuideCommand(); });
    frame_.setCommand(cmd::kCallDesigner, [this] { callDesignerCommand(); });
    frame_.setCommand(cmd::kRouteNew, [this] { route_->newRoute(); });
    frame_.setCommand(cmd::kRouteAuto, [this] { route_->autoRoute(); });
    frame_.setCommand(cmd::kRouteOptimise, [this] { route_->optimise(); });
    frame_.setCommand(cmd::kRouteSave, [this] { route_->save(); });
    frame_.setCommand(cmd::kRouteLoad, [this] { route_->load(); });
    frame_.setCommand(cmd::kRouteEdit, [this] { route_->edit(); });
    frame_.setCommand(cmd::kCheck, [this] { route_->check(); });
    frame_.setCommand(cmd::kDestination, [this] { destinationCommand(); });
    frame_.setCommand(cmd::kMinScore, [this] { minScoreCommand(); });
    frame_.setCommand(cmd::kBuild5, [this] { runCounted(5); });
    frame_.setCommand(cmd::kBuild500, [this] { build500Command(); });
    frame_.setCommand(cmd::kBuildEach, [this] { buildEachCommand(); });
    frame_.setCommand(cmd::kGenerateKeep, [this] { generateCommand(true); });
    frame_.setCommand(cmd::kGenerateFresh, [this] { generateCommand(false); });
    frame_.setCommand(cmd::kParamsEdit, [this] { parameters_->edit(); });
    frame_.setCommand(cmd::kParamsLoad, [this] { parameters_->load(); });
    frame_.setCommand(cmd::kParamsSave, [this] { parameters_->save(); });
    frame_.setCommand(cmd::kGenerateForced, [this] { forcedCommand(); });
    // The five dictionary file commands share one handler that tells them apart by id; id is
    // captured by value, so each lambda keeps its own.
    for (int id : {cmd::kDictLoad, cmd::kDictAdd, cmd::kDictSubtract, cmd::kDictJoin, cmd::kDictSave})
        frame_.setCommand(id, [this, id] { dictionary_->fileCommand(id); });
    frame_.setCommand(cmd::kDictEdit, [this] { dictionary_->editWords(); });
    frame_.setCommand(cmd::kDictInfo, [this] { dictionary_->information(); });
    frame_.setCommand(cmd::kDictSearch, [this] { dictionary_->grep(); });
    frame_.setCommand(cmd::kLanguage, [this] { dictionary_->language(); });
    frame_.setCommand(cmd::kAnagram, [this] { anagramCommand(); });
    frame_.setCommand(cmd::kCandidates, [this] { candidatesCommand(); });
    connect(this, &ShellCommands::anagramSearchRequested, this, &ShellCommands::anagramCommand, Qt::QueuedConnection);
}

void ShellCommands::guideCommand() {
    GadTDialog::Record record;
    const auto& models = ModelGuide::models();
    // The index of a model matches its slot in the record's pictures; a model with no file leaves
    // its picture unset.
    for (size_t i = 0; i < models.size(); ++i)
        if (auto file = guideModelFile(app(), models[i].ruleFile)) record.pictures[i] = CrosswordPicture::readFile(*file);
    GadTDialog dialog(record, &frame_);
    const int result = dialog.exec();
    applyGuideResult(result);
}

bool ShellCommands::applyGuideResult(int result) {
    // A rejected dialog or an unknown picture returns false and loads nothing; otherwise decode
    // splits the result code into a picture and a count.
    if (result == QDialog::Rejected) return false;
    const GuideChoice choice = ModelGuide::decode(result);
    const GuideModel* model = ModelGuide::model(choice.pictureId);
    if (!model) return false;
    loadRuleFile(app(), host(), std::string(model->ruleFile));
    frame_.documentChanged();
    frame_.setWindowTitle(uiText(ModelGuide::frameCaption(model->ruleFile)));
    // An anagram model starts the anagram search instead of a counted run.
    if (model->anagrams) {
        Q_EMIT anagramSearchRequested();
        return true;
    }
    Q_EMIT countedRunRequested(choice.count);
    return true;
}

void ShellCommands::deleteGuideCommand() {
    Sletdia dialog({app().dirs.destination}, &frame_);
    dialog.exec();
}

void ShellCommands::callDesignerCommand() {
    handOff("", true, QString::fromStdString(AppDirectories::currentDirectory()));
}

void ShellCommands::handToDesigner(const std::string& path, bool front) {
    handOff(path, front, QString::fromStdString(app().dirs.destination));
}

void ShellCommands::handOff(const std::string& path, bool front, const QString& relativeTo) {
    // Inside a job (a run's worker) the hand-off is part of that job.
    if (jobs_->running()) {
        // Passing the job's stop flag means that stopping the run also ends the wait for the
        // designer.
        link_->handToDesigner(path, front, relativeTo, &jobs_->stopFlag());
        return;
    }
    JobRunner::Options options;
    options.caption = QStringLiteral("Plavetta");
    options.text = QStringLiteral("Esperando al Plavetta...");
    options.cancellable = true;
    // Otherwise the wait becomes a job of its own with a cancellable progress box; the references
    // in the lambda stay valid because run() blocks until the job ends.
    jobs_->run(options, [&](Host&, const std::atomic<bool>& stop) { link_->handToDesigner(path, front, relativeTo, &stop); });
}

void ShellCommands::runCounted(int count) {
    if (runs_->running()) return;
    // The automatic route is made before every counted run, with the wait cursor.
    route_->make(true);
    host().setStatusText(RunMenuCommands::kRunStatusText);
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = count;
    // In edit mode the letters already in the grid are kept.
    request.keepLetters = app().editMode;
    // The hand-off runs on the run's worker, the window free meanwhile.
    const QString dest = QString::fromStdString(app().dirs.destination);
    runs_->run(request, [this, count, dest](const std::string& path, int saved) {
        // The designer comes to the front only once the count is reached: for a count of 5 the
        // first four go to it in the background and the fifth brings it forward.
        link_->handToDesigner(path, saved >= count, dest, &jobs_->stopFlag());
    });
    host().setStatusText("");
    frame_.documentChanged();
}

void ShellCommands::build500Command() {
    if (runs_->running()) return;
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = 500;
    request.keepLetters = app().editMode;
    request.lowerPriority = true;
    const RunOutcome out = runs_->run(request);
    // Basics are reported only when something was saved and the program is not quitting.
    if (out.saved > 0 && !jobs_->leaving()) RunMenuCommands::reportBasicsReady(app(), host());
}

void ShellCommands::buildEachCommand() {
    if (runs_->running()) return;
    route_->make(true);
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = 1;
    request.keepLetters = app().editMode;
    request.lowerPriority = true;
    std::string last;
    runs_->run(request, [&last](const std::string& path, int) { last = path; });
    // last is the path of the single crossword saved; it is handed over after the run, on the GUI
    // thread, not from the worker.
    if (!last.empty() && !jobs_->leaving()) handToDesigner(last, true);
    frame_.documentChanged();
}

void ShellCommands::generateCommand(bool keepLetters) {
    if (runs_->running()) return;
    RunRequest request;
    request.kind = RunKind::OpenEnded;
    request.keepLetters = keepLetters;
    request.lowerPriority = true;
    runs_->run(request);
    frame_.documentChanged();
}

void ShellCommands::destinationCommand() { app().askDestinationDirectory(); }

void ShellCommands::minScoreCommand() { RunMenuCommands::minScore(app(), host()); }

void ShellCommands::forcedCommand() {
    if (runs_->running()) return;
    // prepare may refuse, and then no dialog opens.
    if (!ForcedCommands::prepare(app(), host())) return;
    const std::string tvangPath = ForcedCommands::tvangPath();
    TTvangDialog::Actions actions;
    actions.browse = [this](TvangDialogRecord& r) { return browseTvangDialog(r, host()); };
    actions.help = [this] { helpTvangDialog(host()); };
    TTvangDialog dialog(ForcedCommands::open(app(), tvangPath), actions, &frame_);
    // Cancel starts no run and leaves everything as it was, because accept is not called.
    if (dialog.exec() != QDialog::Accepted) return;
    ForcedCommands::accept(app(), dialog.record(), tvangPath, host());
    RunRequest request;
    request.kind = RunKind::OpenEnded;
    request.forcedWords = true;
    request.tvangPath = tvangPath;
    request.lowerPriority = true;
    runs_->run(request);
    frame_.documentChanged();
}

void ShellCommands::anagramCommand() { anagrams_->command(); }

void ShellCommands::candidatesCommand() {
    candidates_->setVisible(!candidates_->isVisible());
    // Focus moves to the list only when the panel has just been shown.
    if (candidates_->isVisible()) candidates_->list()->setFocus();
}

bool ShellCommands::fillRestCommand() {
    if (runs_->running()) return false;
    // The run saves its crossword like any other; here into a scratch folder
    // that goes with this command, as only the grid in the window is wanted.
    QTemporaryDir scratch;
    // Without a scratch folder or a route nothing runs and the panel gets false.
    if (!scratch.isValid()) return false;
    if (app().route.empty() && !makeAutoRoute(app(), host())) return false;
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = 1;
    request.keepLetters = true;
    request.saveDir = scratch.path().toStdString();
    request.lowerPriority = true;
    // Letters no fill can complete would keep the run going until Esc: it
    // gives up after this many attempts.
    request.maxAttempts = kFillRestAttempts;
    std::string saved;
    // saved is written on the worker during run() and read only after run() has returned.
    const RunOutcome outcome = runs_->run(request, [&saved](const std::string& path, int) { saved = path; });
    // A run that keeps the letters leaves the document as it was: the fill
    // comes from the crossword it saved.
    const bool filled = outcome.saved == 1 && !saved.empty() && takeLettersFromBasicFile(app().document, saved);
    frame_.documentChanged();
    // scratch and the crossword in it are removed when this function returns, after the letters
    // have been read from it.
    return filled;
}

bool ShellCommands::anagramSearch(int mode, const std::string& text, const std::string& given,
                                  const std::string& listFile, const AnagramSettings& settings,
                                  const std::string& output) {
    return anagrams_->search(mode, text, given, listFile, settings, output);
}

}  // namespace bv
