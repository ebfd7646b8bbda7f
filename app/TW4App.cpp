#include "app/TW4App.h"

#include "app/MainFrame.h"
#include "documents/Kpoint.h"
#include "shell/FileTypeRegistration.h"

#include <QCoreApplication>

namespace bv {

TW4App::TW4App(const Options& options) {
    QCoreApplication::setApplicationName(QString::fromUtf8(AppState::kAppName.data(),
                                                           static_cast<qsizetype>(AppState::kAppName.size())));
    state_ = std::make_unique<AppState>(host_, options.paths);
    AppState& s = *state_;

    // The four dialog data sets, and the crossword-file one of the view.
    host_.setFileDialogData({std::string(AppState::kRuleFilter), "skb", s.dirs.start, false, true});
    host_.setFileDialogData({std::string(AppState::kParameterFilter), "par", s.dirs.parameter, true, true});
    host_.setFileDialogData({std::string(AppState::kRouteFilter), "vej", s.dirs.route, true, true});
    host_.setFileDialogData({std::string(AppState::kDictionaryFilter), "dic", s.dirs.dictionary, true, true});
    host_.setFileDialogData({std::string(Kpoint::kFilter), std::string(Kpoint::kDefaultExt), "", false, true});

    frame_ = std::make_unique<MainFrame>(s, host_);
    if (options.show) frame_->show();

    const std::string program = options.programPath.empty()
                                    ? QCoreApplication::applicationFilePath().toStdString()
                                    : options.programPath;
    unregistered_ = FileTypeRegistration::apply(s.registry, options.args, program);
    if (unregistered_)
        FileTypeRegistration::removeDesktopEntries(FileTypeRegistration::dataHome());
    else
        FileTypeRegistration::writeDesktopEntries(FileTypeRegistration::dataHome(), program);
}

TW4App::~TW4App() {
    frame_.reset();  // the frame borrows the state
    state_.reset();
}

std::string TW4App::answerDesignerRequest(const std::string& line) {
    if (line == "QUERY") return "2";
    if (line.starts_with("PATH")) {
        host_.report("Denne funktion burde være umulig at kalde", "Hovsa", Icon::None);
        return "0";
    }
    return "0";
}

}  // namespace bv
