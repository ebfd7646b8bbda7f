/*
 * Wraps the forced-words dialog around AppState. prepare runs before the dialog and refuses when
 * there is no route. open builds the record from the program's tvang settings, and accept stores
 * it back, each with the tvang file path the caller gives.
 */
#include "shell/commands/ForcedCommands.h"

#include "engine/BasicBatch.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"

namespace bv {

std::string ForcedCommands::tvangPath() { return AppDirectories::currentDirectory() + "/tvang.txt"; }

bool ForcedCommands::prepare(AppState& app, Host& host) {
    if (app.route.empty()) {
        host.report(BasicBatch::kNoRouteText, BasicBatch::kNoRouteCaption, Icon::Warning);
        return false;
    }
    app.forcedWords.reset();
    return true;
}

TvangDialogRecord ForcedCommands::open(const AppState& app, const std::string& tvangPath) {
    return openTvangDialog(app.tvangSettings, tvangPath);
}

bool ForcedCommands::accept(AppState& app, const TvangDialogRecord& record, const std::string& tvangPath,
                            Host& host) {
    return acceptTvangDialog(record, app.tvangSettings, tvangPath, host);
}

}  // namespace bv
