#pragma once
// Name: T (class prefix of the original's window library) + W4, the program's short name in the original.
// TW4App: the application object of the desktop program. It owns the Qt host,
// the application state (settings, directories, recent files, dictionary,
// route, document) and the main frame, and runs start-up in this order: the
// application's name, the state (settings profile, recent-files list,
// directories), the four file-dialog data sets, the main frame (shown), then
// the command line: an option that is a beginning of "unregister" removes the
// .skb file-type registration, otherwise it is written; a .skb file named on
// it is opened in place of the model guide.
//
// One per program run; tests make their own with temporary paths. GUI thread
// only. Failures of the registration are ignored (it is a convenience).
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"

#include <QObject>
#include <QTranslator>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bv {

class MainFrame;

class TW4App : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::vector<std::string> args;  // command-line tokens after the program name
        AppState::Paths paths;
        std::string programPath;        // for the registration; empty: the running program
        bool show = true;               // show the main frame at once
        // The grid view's first paint opens the model guide (the program does;
        // tests that drive the frame by hand leave it off).
        bool modelGuideAtStart = false;
        // A registration that changed rebuilds the desktop's MIME and
        // application caches in the background (the program does; tests,
        // whose data folders go away at once, leave it off).
        bool refreshDesktopCaches = false;
    };

    explicit TW4App(const Options& options);
    ~TW4App() override;

    AppState& state() { return *state_; }
    QtHost& host() { return host_; }
    MainFrame& frame() { return *frame_; }
    // True when this start removed the file-type registration.
    bool unregistered() const { return unregistered_; }

    // The answer to one line from the designer link: "QUERY" (the designer
    // asking whether this is the builder) is answered "2"; "PATH ..." is only
    // ever sent by this program, so receiving it is reported and answered "0".
    std::string answerDesignerRequest(const std::string& line);

    // Qt's own texts (file dialogs, standard buttons, context menus) in
    // Spanish, from the Qt translations of the system; false when they are
    // not installed (the texts then stay English). `translator` must outlive
    // its use; it is installed on the application.
    static bool installQtTranslations(QTranslator& translator);
    // SIGTERM, SIGHUP and SIGINT end the program as leaving it does: the
    // application's event loops are left (a run or job running is stopped
    // and waited for, nothing half-written stays) and exec() returns. Once per
    // program, after the QApplication is made.
    static void quitOnTerminationSignals();

    // The first command-line token that names an existing .skb file (any
    // letter case), made absolute; options are passed over.
    static std::optional<std::string> ruleFileArgument(const std::vector<std::string>& args);

private:
    static void refreshDesktopDatabases(const std::string& dataHome);
    QTranslator qtTexts_;
    QtHost host_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainFrame> frame_;
    bool unregistered_ = false;
};

}  // namespace bv
