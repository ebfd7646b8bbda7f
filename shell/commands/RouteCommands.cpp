#include "shell/commands/RouteCommands.h"

#include "engine/WorkGrid.h"
#include "shell/AppState.h"
#include "shell/RunCommands.h"

namespace bv {

void RouteCommands::newRoute(AppState& app, Host& host) {
    app.route.discard();
    makeAutoRoute(app, host);
}

void RouteCommands::autoRoute(AppState& app, Host& host) { makeAutoRoute(app, host); }

void RouteCommands::optimise(AppState& app, Host& host) {
    if (app.route.empty()) {
        host.report(kNoRouteOptimiseText, kNoRouteOptimiseCaption, Icon::Information);
        return;
    }
    app.route.optimiseRoute(workGridOf(app.document, &host));
    host.report(kOptimisedText, kOptimisedCaption, Icon::Information);
}

void RouteCommands::save(AppState& app, Host& host) {
    if (auto path = host.chooseFile("", AppState::kRouteFilter, true)) {
        app.route.writeRoute(*path);
        app.routeFileName = *path;
    }
}

void RouteCommands::load(AppState& app, Host& host) {
    if (auto path = host.chooseFile("", AppState::kRouteFilter, false)) {
        if (app.route.readRoute(*path)) app.routeFileName = *path;
    }
}

void RouteCommands::check(const AppState& app, Host& host) {
    if (app.dictionary->wordCount() == 0)
        host.report(kNoDictionaryText, kCheckCaption, Icon::Information);
    else if (app.route.empty())
        host.report(kNoRouteCheckText, kCheckCaption, Icon::Information);
}

KpointModel RouteCommands::editorModel(AppState& app) { return KpointModel(app.document); }

}  // namespace bv
