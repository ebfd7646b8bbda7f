#include "app/TW4App.h"

#include "platform/qt/QtTranslations.h"

#include "app/MainFrame.h"
#include "app/ShellCommands.h"
#include "app/DialogText.h"
#include "view/TW4Window.h"
#include "shell/FileTypeRegistration.h"
#include "shell/commands/ModelCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace bv {

TW4App::TW4App(const Options& options) {
    QCoreApplication::setApplicationName(uiText(AppState::kAppName));
    installQtTranslations(qtTexts_);
    state_ = std::make_unique<AppState>(host_, options.paths);
    AppState& s = *state_;

    // The four dialog data sets, and the crossword-file one of the view.
    host_.setFileDialogData({std::string(AppState::kRuleFilter), "skb", s.dirs.start, false, true});
    host_.setFileDialogData({std::string(AppState::kParameterFilter), "par", s.dirs.parameter, true, true});
    host_.setFileDialogData({std::string(AppState::kRouteFilter), "vej", s.dirs.route, true, true});
    host_.setFileDialogData({std::string(AppState::kDictionaryFilter), "dic", s.dirs.dictionary, true, true});
    host_.setFileDialogData({std::string(ModelCommands::kFileFilter), std::string(ModelCommands::kDefaultExtension), "", false, true});

    frame_ = std::make_unique<MainFrame>(s, host_);
    // Guides, runs, route and dictionary commands; owned by the frame.
    (new ShellCommands(*frame_))->install();
    if (!options.modelGuideAtStart)
        QObject::disconnect(frame_->view(), &TW4Window::firstPainted, frame_.get(), &MainFrame::openModelGuide);
    if (options.show) frame_->show();

    const std::string program = options.programPath.empty()
                                    ? QCoreApplication::applicationFilePath().toStdString()
                                    : options.programPath;
    unregistered_ = FileTypeRegistration::apply(s.registry, options.args, program);
    const std::string dataHome = FileTypeRegistration::dataHome();
    bool changed = false;
    if (unregistered_)
        changed = FileTypeRegistration::removeDesktopEntries(dataHome);
    else
        FileTypeRegistration::registerWithDesktop(dataHome, FileTypeRegistration::dataDirs(), program, &changed);
    if (changed && options.refreshDesktopCaches) refreshDesktopDatabases(dataHome);

    // A rule file on the command line (a file manager opening a .skb) is
    // opened as "&Abrir..." opens it, in place of the model guide, once the
    // event loop runs, so that its messages have a window to stand over.
    if (auto file = ruleFileArgument(options.args)) {
        QObject::disconnect(frame_->view(), &TW4Window::firstPainted, frame_.get(), &MainFrame::openModelGuide);
        QTimer::singleShot(0, frame_.get(), [frame = frame_.get(), name = *file] { frame->openRuleFileNamed(name); });
    }
}

namespace {

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

void TW4App::quitOnTerminationSignals() {
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // The handler only writes to the pipe; the event loop reads it.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

bool TW4App::installQtTranslations(QTranslator& translator) { return installSpanishQtTexts(translator); }

std::optional<std::string> TW4App::ruleFileArgument(const std::vector<std::string>& args) {
    namespace fs = std::filesystem;
    for (const std::string& a : args) {
        if (a.empty() || a[0] == '-') continue;
        const fs::path p(a);
        std::string ext = p.extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::error_code ec;
        if (ext == ".skb" && fs::is_regular_file(p, ec)) return fs::absolute(p, ec).lexically_normal().string();
    }
    return std::nullopt;
}

// File managers read the MIME types and the applications of a data directory
// from caches; they are rebuilt in the background when the desktop's tools are
// there. Without them the entries still work for programs reading the files.
void TW4App::refreshDesktopDatabases(const std::string& dataHome) {
    const QString home = QString::fromStdString(dataHome);
    const struct {
        const char* tool;
        const char* dir;
    } tools[] = {{"update-mime-database", "/mime"}, {"update-desktop-database", "/applications"}};
    for (const auto& t : tools) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(t.tool));
        if (program.isEmpty() || !QDir(home + QLatin1String(t.dir)).exists()) continue;
        QProcess tool;
        tool.setProgram(program);
        tool.setArguments({home + QLatin1String(t.dir)});
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.setStandardErrorFile(QProcess::nullDevice());
        tool.startDetached();
    }
}

TW4App::~TW4App() {
    frame_.reset();  // the frame borrows the state
    state_.reset();
}

std::string TW4App::answerDesignerRequest(const std::string& line) {
    if (line == "QUERY") return "2";
    if (line.starts_with("PATH")) {
        // Danish, kept as the original shows it: "This function should be impossible to call" / "Oops".
        host_.report("Denne funktion burde være umulig at kalde", "Hovsa", Icon::None);
        return "0";
    }
    return "0";
}

}  // namespace bv
