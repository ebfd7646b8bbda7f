#include "app/ShellCommands.h"

#include "app/Ana4.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/DialogText.h"
#include "app/GadTDialog.h"
#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/RouteEditorOverlay.h"
#include "app/RunController.h"
#include "app/Sletdia.h"
#include "app/SprogDialog.h"
#include "app/TTvangDialog.h"
#include "app/TextWindow.h"
#include "platform/qt/QtHost.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"
#include "shell/ModelGuide.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"
#include "shell/commands/AnagramCommands.h"
#include "shell/commands/DictionaryCommands.h"
#include "shell/commands/ForcedCommands.h"
#include "shell/commands/ParameterCommands.h"
#include "shell/commands/RouteCommands.h"
#include "shell/commands/RunMenuCommands.h"
#include "view/TW4Window.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>


namespace bv {

namespace {

// The wait cursor for the length of a scope.
struct WaitCursor {
    explicit WaitCursor(bool on) : on_(on) {
        if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (on_) QApplication::restoreOverrideCursor();
    }
    bool on_;
};

}  // namespace

ShellCommands::ShellCommands(MainFrame& frame, DesignerLink::Hooks designerHooks) : QObject(&frame), frame_(frame) {
    jobs_ = new JobRunner(frame_);
    if (!designerHooks.raiseMain)
        designerHooks.raiseMain = [this] {
            jobs_->onGui([this] {
                frame_.raise();
                frame_.activateWindow();
            });
        };
    link_ = std::make_unique<DesignerLink>(QString(), std::move(designerHooks));
    runs_ = new RunController(frame_, *jobs_);
    connect(this, &ShellCommands::countedRunRequested, this, &ShellCommands::runCounted, Qt::QueuedConnection);
}

ShellCommands::~ShellCommands() = default;

AppState& ShellCommands::app() { return frame_.app(); }
QtHost& ShellCommands::host() { return frame_.host(); }

void ShellCommands::install() {
    frame_.setCommand(cmd::kGuide, [this] { guideCommand(); });
    frame_.setCommand(cmd::kDeleteGuide, [this] { deleteGuideCommand(); });
    frame_.setCommand(cmd::kCallDesigner, [this] { callDesignerCommand(); });
    frame_.setCommand(cmd::kRouteNew, [this] { newRouteCommand(); });
    frame_.setCommand(cmd::kRouteAuto, [this] { autoRouteCommand(); });
    frame_.setCommand(cmd::kRouteOptimise, [this] { optimiseRouteCommand(); });
    frame_.setCommand(cmd::kRouteSave, [this] { saveRouteCommand(); });
    frame_.setCommand(cmd::kRouteLoad, [this] { loadRouteCommand(); });
    frame_.setCommand(cmd::kRouteEdit, [this] { editRouteCommand(); });
    frame_.setCommand(cmd::kCheck, [this] { checkCommand(); });
    frame_.setCommand(cmd::kDestination, [this] { destinationCommand(); });
    frame_.setCommand(cmd::kMinScore, [this] { minScoreCommand(); });
    frame_.setCommand(cmd::kBuild5, [this] { runCounted(5); });
    frame_.setCommand(cmd::kBuild500, [this] { build500Command(); });
    frame_.setCommand(cmd::kBuildEach, [this] { buildEachCommand(); });
    frame_.setCommand(cmd::kGenerateKeep, [this] { generateCommand(true); });
    frame_.setCommand(cmd::kGenerateFresh, [this] { generateCommand(false); });
    frame_.setCommand(cmd::kParamsEdit, [this] { parametersCommand(); });
    frame_.setCommand(cmd::kParamsLoad, [this] { loadParametersCommand(); });
    frame_.setCommand(cmd::kParamsSave, [this] { saveParametersCommand(); });
    frame_.setCommand(cmd::kGenerateForced, [this] { forcedCommand(); });
    for (int id : {cmd::kDictLoad, cmd::kDictAdd, cmd::kDictSubtract, cmd::kDictJoin, cmd::kDictSave})
        frame_.setCommand(id, [this, id] { dictionaryFileCommand(id); });
    frame_.setCommand(cmd::kDictEdit, [this] { editWordsCommand(); });
    frame_.setCommand(cmd::kDictInfo, [this] { informationCommand(); });
    frame_.setCommand(cmd::kDictSearch, [this] { grepCommand(); });
    frame_.setCommand(cmd::kLanguage, [this] { languageCommand(); });
    frame_.setCommand(cmd::kAnagram, [this] { anagramCommand(); });
    connect(this, &ShellCommands::anagramSearchRequested, this, &ShellCommands::anagramCommand, Qt::QueuedConnection);
}

void ShellCommands::guideCommand() {
    GadTDialog::Record record;
    const auto& models = ModelGuide::models();
    for (size_t i = 0; i < models.size(); ++i)
        if (auto file = guideModelFile(app(), models[i].ruleFile)) record.pictures[i] = CrosswordPicture::readFile(*file);
    GadTDialog dialog(record, &frame_);
    const int result = dialog.exec();
    applyGuideResult(result);
}

bool ShellCommands::applyGuideResult(int result) {
    if (result == QDialog::Rejected) return false;
    const GuideChoice choice = ModelGuide::decode(result);
    const GuideModel* model = ModelGuide::model(choice.pictureId);
    if (!model) return false;
    loadRuleFile(app(), host(), std::string(model->ruleFile));
    frame_.documentChanged();
    frame_.setWindowTitle(uiText(ModelGuide::frameCaption(model->ruleFile)));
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
        link_->handToDesigner(path, front, relativeTo, &jobs_->stopFlag());
        return;
    }
    JobRunner::Options options;
    options.caption = QStringLiteral("Plavetta");
    options.text = QStringLiteral("Esperando al Plavetta...");
    options.cancellable = true;
    jobs_->run(options, [&](Host&, const std::atomic<bool>& stop) { link_->handToDesigner(path, front, relativeTo, &stop); });
}

void ShellCommands::makeRoute(bool waitCursor) {
    WaitCursor wait(waitCursor);
    RouteCommands::autoRoute(app(), host());
}

void ShellCommands::newRouteCommand() { RouteCommands::newRoute(app(), host()); }
void ShellCommands::autoRouteCommand() { makeRoute(true); }
void ShellCommands::optimiseRouteCommand() { RouteCommands::optimise(app(), host()); }
void ShellCommands::saveRouteCommand() { RouteCommands::save(app(), host()); }
void ShellCommands::loadRouteCommand() { RouteCommands::load(app(), host()); }

void ShellCommands::editRouteCommand() {
    KpointModel doc = RouteCommands::editorModel(app());
    auto* overlay = new RouteEditorOverlay(*frame_.view(), app().route, doc, host());
    overlay->run();
    frame_.view()->setFocus();
}

void ShellCommands::checkCommand() { RouteCommands::check(app(), host()); }

void ShellCommands::runCounted(int count) {
    if (runs_->running()) return;
    makeRoute(true);
    host().setStatusText(RunMenuCommands::kRunStatusText);
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = count;
    request.keepLetters = app().editMode;
    // The hand-off runs on the run's worker, the window free meanwhile.
    const QString dest = QString::fromStdString(app().dirs.destination);
    runs_->run(request, [this, count, dest](const std::string& path, int saved) {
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
    if (out.saved > 0 && !jobs_->leaving()) RunMenuCommands::reportBasicsReady(app(), host());
}

void ShellCommands::buildEachCommand() {
    if (runs_->running()) return;
    makeRoute(true);
    RunRequest request;
    request.kind = RunKind::Counted;
    request.count = 1;
    request.keepLetters = app().editMode;
    request.lowerPriority = true;
    std::string last;
    runs_->run(request, [&last](const std::string& path, int) { last = path; });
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

void ShellCommands::parametersCommand() {
    // Cancel brings back every value from before the dialog, also after an
    // OK that was refused half-way, without checking them again.
    const FuzzyParametre before = app().params;
    OpTransport record = ParameterCommands::makeTransport(before);
    OpDia::Actions actions;
    actions.save = [this](const OpTransport& r) { ParameterCommands::saveFromDialog(app(), r, host()); };
    actions.load = [this] { return ParameterCommands::loadIntoDialog(app(), host()); };
    actions.recreate = [this] { ParameterCommands::recreate(app(), host()); };
    for (;;) {
        OpDia dialog(record, actions, &frame_);
        if (dialog.exec() != QDialog::Accepted) {
            app().params = before;
            return;
        }
        record = dialog.record();
        if (ParameterCommands::setFromTexts(app().params, record, host())) return;
    }
}

void ShellCommands::loadParametersCommand() { ParameterCommands::load(app(), host()); }
void ShellCommands::saveParametersCommand() { ParameterCommands::save(app(), host()); }

void ShellCommands::forcedCommand() {
    if (runs_->running()) return;
    if (!ForcedCommands::prepare(app(), host())) return;
    const std::string tvangPath = ForcedCommands::tvangPath();
    TTvangDialog::Actions actions;
    actions.browse = [this](TvangDialogRecord& r) { return browseTvangDialog(r, host()); };
    actions.help = [this] { helpTvangDialog(host()); };
    TTvangDialog dialog(ForcedCommands::open(app(), tvangPath), actions, &frame_);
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

void ShellCommands::dictionaryFileCommand(int id) {
    const bool saving = id == cmd::kDictSave;
    const std::string previousName = app().dictionaryFileName;
    auto path = DictionaryCommands::chooseFile(host(), "", saving, app().dictionaryFileName);
    if (!path || jobs_->running()) return;
    AppState& a = app();
    bool done = false;
    // The work runs off the window's thread; the dictionary reports through
    // the program's host, which carries its messages to the window. It
    // cannot be stopped half-way, so the progress box has no "Cancelar".
    JobRunner::Options options;
    options.caption = QStringLiteral("Diccionario");
    options.text = uiText(saving ? "Guardando el diccionario\n" : "Leyendo el diccionario\n") +
                   QString::fromStdString(*path);
    using File = DictionaryCommands::FileCommand;
    const File command = id == cmd::kDictLoad       ? File::Open
                         : id == cmd::kDictAdd      ? File::Add
                         : id == cmd::kDictSubtract ? File::Subtract
                         : id == cmd::kDictJoin     ? File::Join
                                                    : File::Save;
    jobs_->run(options, [&](Host&, const std::atomic<bool>&) {
        done = DictionaryCommands::fileCommand(command, a, *path, host());
    });
    // A file that could not be read (or written) does not become the current
    // dictionary's name: the dictionary is the one before.
    if (!done) a.dictionaryFileName = previousName;
}

void ShellCommands::editWordsCommand() {
    ManiDia::Actions actions;
    actions.registerWord = [this](const QString& w) { DictionaryCommands::registerWord(*app().dictionary, toCp1252(w)); };
    actions.testWord = [this](const QString& w) { DictionaryCommands::testWord(*app().dictionary, toCp1252(w), host()); };
    actions.deleteWord = [this](const QString& w) { DictionaryCommands::deleteWord(*app().dictionary, toCp1252(w)); };
    actions.clearAll = [this] { DictionaryCommands::newDictionary(app().dictionary, app().language, host()); };
    ManiDia dialog(actions, &frame_);
    dialog.exec();
}

void ShellCommands::informationCommand() { DictionaryCommands::information(*app().dictionary, host()); }

void ShellCommands::grepCommand() { DictionaryCommands::grep(app(), lastGrepPattern_, host()); }

void ShellCommands::languageCommand() {
    SprogDialog dialog(&frame_);
    dialog.exec();
    if (auto n = dialog.chosen()) DictionaryCommands::setLanguage(app(), *n, host());
}

void ShellCommands::showTextFile(const QString& path) { TextWindow::showFile(path, &frame_); }

void ShellCommands::anagramCommand() {
    AnaDialog dialog(&frame_);
    const int mode = dialog.exec();
    if (mode == QDialog::Rejected) return;
    const AnaDialog::Record limits = dialog.record();
    std::optional<std::string> text;
    std::string given, wordFile;
    switch (mode) {
    case AnaDialog::Standard:
        text = host().inputLine(AnagramCommands::kPrompt, AnagramCommands::kStandardCaption, "");
        break;
    case AnaDialog::Verb:
        text = host().inputLine(AnagramCommands::kPrompt, AnagramCommands::kVerbCaption, "");
        break;
    case AnaDialog::GivenWords: {
        AnaGivOrd input({givenText_, givenWords_}, &frame_);
        const bool ok = input.exec() == QDialog::Accepted;
        // The given words are kept even when the dialog was cancelled.
        givenWords_ = input.record().given;
        if (ok) {
            givenText_ = input.record().text;
            text = givenText_.toStdString();
        }
        given = toCp1252(givenWords_);
        break;
    }
    case AnaDialog::WordFile: {
        Ana4 input({}, [this]() -> std::optional<QString> {
            const QString p = QFileDialog::getOpenFileName(&frame_, QString(), QString(),
                                                           QStringLiteral("Lista de palabras (*.txt);;todas (*.*)"));
            if (p.isEmpty()) return std::nullopt;
            return p;
        }, &frame_);
        if (input.exec() == QDialog::Accepted) {
            text = input.record().text.toStdString();
            wordFile = toCp1252(input.record().path);
        }
        break;
    }
    default:
        return;
    }
    if (!text) return;
    const std::string bytes = AnagramCommands::searchText(*text);
    const AnagramSettings settings =
        AnagramSettings::fromTexts(limits.minLength, limits.maxLength, limits.maxWords, limits.maxAnswers);
    const std::string output = AnagramCommands::outputFile();
    const std::string listFile = mode == AnaDialog::Verb ? AnagramCommands::verbsFile(app()) : wordFile;
    if (!anagramSearch(mode, bytes, given, listFile, settings, output)) return;
    showTextFile(QString::fromStdString(output));
}

bool ShellCommands::anagramSearch(int mode, const std::string& text, const std::string& given,
                                  const std::string& listFile, const AnagramSettings& settings,
                                  const std::string& output) {
    if (jobs_->running()) return false;
    // The search writes beside the answer file and replaces it only when it
    // ran to its end: a cancelled search leaves the earlier answers as they were.
    using Way = AnagramCommands::Way;
    const Way way = mode == AnaDialog::GivenWords ? Way::GivenWords
                    : mode == AnaDialog::Verb     ? Way::Verb
                    : mode == AnaDialog::WordFile ? Way::WordFile
                                                  : Way::Standard;
    JobRunner::Options options;
    options.caption = QStringLiteral("ANAGRAMA");
    options.text = QStringLiteral("Busca anagramas - Interrumpe con la tecla esc");
    options.cancellable = true;
    bool written = false;
    const bool whole = jobs_->run(options, [&](Host& host, const std::atomic<bool>& stop) {
        written = AnagramCommands::searchInto(*app().dictionary, host, settings, way, text, given, listFile, output,
                                              &stop);
    });
    return AnagramCommands::keepAnswers(output, whole && written);
}

}  // namespace bv
