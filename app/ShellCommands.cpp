#include "app/ShellCommands.h"

#include "app/GadTDialog.h"
#include "app/MainFrame.h"
#include "app/RouteEditorOverlay.h"
#include "app/RunController.h"
#include "app/Sletdia.h"
#include "documents/KpointModel.h"
#include "engine/Simpelarr.h"
#include "platform/qt/QtHost.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"
#include "shell/ModelGuide.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunCommands.h"
#include "engine/BasicBatch.h"
#include "view/TW4Window.h"

#include <QApplication>
#include <QCursor>

namespace bv {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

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
    if (!designerHooks.raiseMain)
        designerHooks.raiseMain = [this] {
            frame_.raise();
            frame_.activateWindow();
        };
    link_ = std::make_unique<DesignerLink>(QString(), std::move(designerHooks));
    runs_ = new RunController(frame_);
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
    frame_.setCommand(cmd::kBuild5, [this] { runCounted(5); });
    frame_.setCommand(cmd::kBuild500, [this] { build500Command(); });
    frame_.setCommand(cmd::kBuildEach, [this] { buildEachCommand(); });
    frame_.setCommand(cmd::kGenerateKeep, [this] { generateCommand(true); });
    frame_.setCommand(cmd::kGenerateFresh, [this] { generateCommand(false); });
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
    frame_.setWindowTitle(qs(ModelGuide::frameCaption(model->ruleFile)));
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
    link_->handToDesigner("", true, QString::fromStdString(AppDirectories::currentDirectory()));
}

void ShellCommands::handToDesigner(const std::string& path, bool front) {
    link_->handToDesigner(path, front, QString::fromStdString(app().dirs.destination));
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
    const Kpoint& doc = app().document;
    Simpelarr model(doc.width(), doc.height(), &host());
    for (int row = 1; row <= doc.height(); ++row)
        for (int col = 1; col <= doc.width(); ++col)
            if (doc.isClue(col, row)) model.put(BLOCK, col - 1, row - 1);
    app().route.optimiseRoute(model);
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
    runs_->run(request, [this, count](const std::string& path, int saved) { handToDesigner(path, saved >= count); });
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
    if (out.saved > 0) {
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
    if (!last.empty()) handToDesigner(last, true);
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

}  // namespace bv
