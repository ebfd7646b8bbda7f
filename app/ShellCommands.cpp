#include "app/ShellCommands.h"

#include "app/Ana4.h"
#include "app/JobRunner.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/DialogText.h"
#include "app/GadTDialog.h"
#include "app/ManiDia.h"
#include "app/OpDia.h"
#include "app/SprogDialog.h"
#include "app/TTvangDialog.h"
#include "app/TextWindow.h"
#include "anagram/Anacon.h"
#include "anagram/AnagramSearch.h"
#include "dictionary/DictionaryCommands.h"
#include "engine/TvangDialogRecord.h"
#include "app/MainFrame.h"
#include "app/RouteEditorOverlay.h"
#include "app/RunController.h"
#include "app/Sletdia.h"
#include "documents/KpointModel.h"
#include "engine/WorkGrid.h"
#include "platform/qt/QtHost.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"
#include "shell/ModelGuide.h"
#include "shell/PathName.h"
#include "shell/Settings.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"
#include "engine/BasicBatch.h"
#include "view/TW4Window.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>

#include <filesystem>

namespace bv {

namespace {

constexpr std::string_view kOptimisedText =
    "Se asegura de que no vayas a la misma palabra varias veces y que a la vez has ido a todas ";
constexpr std::string_view kOptimisedCaption = "La ruta optima/corrige";
constexpr std::string_view kNoRouteOptimiseText = "Ninguna lista de parada de ruta/ Ningún optimar.";
constexpr std::string_view kNoRouteOptimiseCaption = "Parada de la ruta Optimar.";
constexpr std::string_view kNoDictionaryText = "Falta un vocabulario";
constexpr std::string_view kNoRouteCheckText = "Falta una lista de la ruta que pase al crucigrama";
constexpr std::string_view kCheckCaption = "No se puede armar";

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
    makeAutoRoute(app(), host());
}

void ShellCommands::newRouteCommand() {
    app().route.discard();
    makeRoute(false);
}
void ShellCommands::autoRouteCommand() { makeRoute(true); }

void ShellCommands::optimiseRouteCommand() {
    if (app().route.empty()) {
        host().report(kNoRouteOptimiseText, kNoRouteOptimiseCaption, Icon::Information);
        return;
    }
    app().route.optimiseRoute(workGridOf(app().document, &host()));
    host().report(kOptimisedText, kOptimisedCaption, Icon::Information);
}

void ShellCommands::saveRouteCommand() {
    if (auto path = host().chooseFile("", AppState::kRouteFilter, true)) {
        app().route.writeRoute(*path);
        app().routeFileName = *path;
    }
}

void ShellCommands::loadRouteCommand() {
    if (auto path = host().chooseFile("", AppState::kRouteFilter, false)) {
        if (app().route.readRoute(*path)) app().routeFileName = *path;
    }
}

void ShellCommands::editRouteCommand() {
    KpointModel doc(app().document);
    auto* overlay = new RouteEditorOverlay(*frame_.view(), app().route, doc, host());
    overlay->run();
    frame_.view()->setFocus();
}

void ShellCommands::checkCommand() {
    if (app().dictionary->wordCount() == 0)
        host().report(kNoDictionaryText, kCheckCaption, Icon::Information);
    else if (app().route.empty())
        host().report(kNoRouteCheckText, kCheckCaption, Icon::Information);
}

void ShellCommands::runCounted(int count) {
    if (runs_->running()) return;
    makeRoute(true);
    host().setStatusText(BasicBatch::kRunStatusText);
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
    if (out.saved > 0 && !jobs_->leaving()) {
        std::string text = "Los crucigramas básicos están listos\n" + app().dirs.destination;
        host().report(text, "Los crucigramas están listos", Icon::Information);
    }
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

void ShellCommands::minScoreCommand() {
    std::string entry = std::to_string(app().minScore);
    for (;;) {
        const auto typed = host().inputLine(
            "Puntuación mínima de las palabras que se colocan (0 a 100; 0: todas las palabras)",
            "Puntuación mínima", entry);
        if (!typed) return;
        entry = *typed;
        if (const std::optional<int> floor = WordScores::parseScore(entry)) {
            app().minScore = *floor;
            return;
        }
        host().report("El valor de Puntuación mínima debe ser entre 0 y 100", "Ha sido dado un valor erróneo",
                      Icon::Error);
    }
}

void ShellCommands::parametersCommand() {
    // Cancel brings back every value from before the dialog, also after an
    // OK that was refused half-way, without checking them again.
    const FuzzyParametre before = app().params;
    OpTransport record = before.makeTransport();
    OpDia::Actions actions;
    actions.save = [this](const OpTransport& r) {
        app().params.setFromTexts(r, host());
        if (auto path = host().chooseFile("", AppState::kParameterFilter, true)) app().params.writeParameters(*path);
    };
    actions.load = [this]() -> std::optional<OpTransport> {
        auto path = host().chooseFile("", AppState::kParameterFilter, false);
        if (!path) return std::nullopt;
        app().params.readParameters(*path, host());
        return app().params.makeTransport();
    };
    actions.recreate = [this] { app().params.readParameters(app().parameterFileName, host()); };
    for (;;) {
        OpDia dialog(record, actions, &frame_);
        if (dialog.exec() != QDialog::Accepted) {
            app().params = before;
            return;
        }
        record = dialog.record();
        if (app().params.setFromTexts(record, host())) return;
    }
}

void ShellCommands::loadParametersCommand() {
    if (auto path = host().chooseFile("", AppState::kParameterFilter, false)) {
        app().params.readParameters(*path, host());
        app().parameterFileName = *path;
    }
}

void ShellCommands::saveParametersCommand() {
    app().params.setFromTexts(app().params.makeTransport(), host());
    if (auto path = host().chooseFile("", AppState::kParameterFilter, true)) app().params.writeParameters(*path);
}

void ShellCommands::forcedCommand() {
    if (runs_->running()) return;
    if (app().route.empty()) {
        host().report(BasicBatch::kNoRouteText, BasicBatch::kNoRouteCaption, Icon::Warning);
        return;
    }
    app().forcedWords.reset();
    const std::string tvangPath = AppDirectories::currentDirectory() + "/tvang.txt";
    TTvangDialog::Actions actions;
    actions.browse = [this](TvangDialogRecord& r) { return browseTvangDialog(r, host()); };
    actions.help = [this] { helpTvangDialog(host()); };
    TTvangDialog dialog(openTvangDialog(app().tvangSettings, tvangPath), actions, &frame_);
    if (dialog.exec() != QDialog::Accepted) return;
    acceptTvangDialog(dialog.record(), app().tvangSettings, tvangPath, host());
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
    jobs_->run(options, [&](Host&, const std::atomic<bool>&) {
        if (id == cmd::kDictLoad)
            done = DictionaryCommands::open(a.dictionary, *path, a.language, host());
        else if (id == cmd::kDictAdd)
            done = DictionaryCommands::add(*a.dictionary, *path);
        else if (id == cmd::kDictSubtract)
            done = DictionaryCommands::subtract(*a.dictionary, *path);
        else if (id == cmd::kDictJoin)
            done = DictionaryCommands::join(a.dictionary, *path, a.random);
        else
            done = DictionaryCommands::save(*a.dictionary, *path, a.random);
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

void ShellCommands::grepCommand() {
    const auto typed = host().inputLine(
        "Escriba las letras que conozca de la palabra o escriba ? o . para las letras que no conozca",
        "Palabras de grep", Cp1252::toUtf8(lastGrepPattern_));
    if (!typed) return;
    std::string pattern = Cp1252::fromUtf8(*typed).substr(0, 29);
    lastGrepPattern_ = pattern;
    if (pattern.size() < 2 || pattern.size() > 25) return;
    const std::string found = app().dictionary->grepText(app().rotor, pattern);
    host().report(Cp1252::toUtf8(found), "Palabras de grep", Icon::None);
}

void ShellCommands::languageCommand() {
    SprogDialog dialog(&frame_);
    dialog.exec();
    if (auto n = dialog.chosen()) app().language.setLanguage(*n, host());
}

void ShellCommands::showTextFile(const QString& path) { TextWindow::showFile(path, &frame_); }

std::string ShellCommands::verbsFile() {
    const std::string name(AnagramSearch::kVerbsFile);
    std::vector<std::string> dirs{AppDirectories::currentDirectory(), app().dirs.route};
    if (auto v = app().registry.value(RegistryRoot::ClassesRoot, kRegSkabelon)) dirs.push_back(PathName::native(*v));
    for (const auto& d : dirs) {
        const std::string c = PathName::join(d, name);
        if (PathName::readable(c)) return c;
    }
    return name;
}

void ShellCommands::anagramCommand() {
    AnaDialog dialog(&frame_);
    const int mode = dialog.exec();
    if (mode == QDialog::Rejected) return;
    const AnaDialog::Record limits = dialog.record();
    const std::string prompt = "Escriba las palabras a las cuales Ud. desea encontrarle anagramas";
    std::optional<std::string> text;
    std::string given, wordFile;
    switch (mode) {
    case AnaDialog::Standard:
        text = host().inputLine(prompt, "ANAGRAMA", "");
        break;
    case AnaDialog::Verb:
        text = host().inputLine(prompt, "Anagrama con un verbo", "");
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
    text = text->substr(0, 400);
    const std::string bytes = Cp1252::fromUtf8(*text).substr(0, 99);
    const AnagramSettings settings =
        AnagramSettings::fromTexts(limits.minLength, limits.maxLength, limits.maxWords, limits.maxAnswers);
    const std::string output = AppDirectories::currentDirectory() + "/" + std::string(AnagramSearch::kDefaultOutput);
    if (!anagramSearch(mode, bytes, given, mode == AnaDialog::Verb ? verbsFile() : wordFile, settings, output)) return;
    showTextFile(QString::fromStdString(output));
}

bool ShellCommands::anagramSearch(int mode, const std::string& text, const std::string& given,
                                  const std::string& listFile, const AnagramSettings& settings,
                                  const std::string& output) {
    if (jobs_->running()) return false;
    // The search writes beside the answer file and replaces it only when it
    // ran to its end: a cancelled search leaves the earlier answers as they were.
    const std::string working = output + ".part";
    JobRunner::Options options;
    options.caption = QStringLiteral("ANAGRAMA");
    options.text = QStringLiteral("Busca anagramas - Interrumpe con la tecla esc");
    options.cancellable = true;
    bool written = false;
    const bool whole = jobs_->run(options, [&](Host& host, const std::atomic<bool>& stop) {
        AnagramSearch search(*app().dictionary, host, settings, working);
        search.setStopFlag(&stop);
        Anacon list;
        AnagramSearch::Result r;
        if (mode == AnaDialog::Standard)
            r = search.anagramsOfText(text);
        else if (mode == AnaDialog::GivenWords)
            r = search.anagramsWithWords(text, given);
        else if (mode == AnaDialog::Verb)
            r = search.anagramsWithVerbs(text, list, listFile);
        else
            r = search.anagramsWithWordFile(text, list, listFile);
        written = !r.interrupted && r.outcome != AnagramSearch::Outcome::NoFile &&
                  r.outcome != AnagramSearch::Outcome::GivenNotInText;
    });
    std::error_code ec;
    if (whole && written) {
        std::filesystem::rename(working, output, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(working, ec);
    return false;
}

}  // namespace bv
