/*
 * Runs the route menu's commands against the AppState's route and document, reporting through the
 * Host. newRoute and autoRoute both build the route with makeAutoRoute and then show a stop count
 * in the status text. optimise, save, load and check each act on the existing route or say why
 * they cannot.
 */
#include "shell/commands/RouteCommands.h"

#include "engine/WorkGrid.h"
#include "shell/AppState.h"
#include "shell/RunCommands.h"

namespace bv {

// Counts only stops that are not end markers. For example, three stops and an end marker give
// "Ruta automática hecha: 3 paradas", and a route with no real stop gives the "no da ninguna
// parada" text.
std::string RouteCommands::routeMadeText(bool fresh, const Route& route) {
    std::size_t stops = 0;
    for (const Vejstop& s : route.stops())
        if (!s.isEndMarker()) ++stops;
    const std::string what = fresh ? "Nueva ruta" : "Ruta automática";
    if (stops == 0) return what + ": el modelo no da ninguna parada";
    return what + " hecha: " + std::to_string(stops) +
           (stops == 1 ? " parada" : " paradas");
}

void RouteCommands::newRoute(AppState& app, Host& host) {
    // Discarding first makes the model the only source of the new route; autoRoute skips this
    // step.
    app.route.discard();
    makeAutoRoute(app, host);
    host.setStatusText(routeMadeText(true, app.route));
}

void RouteCommands::autoRoute(AppState& app, Host& host) {
    makeAutoRoute(app, host);
    host.setStatusText(routeMadeText(false, app.route));
}

void RouteCommands::optimise(AppState& app, Host& host) {
    if (app.route.empty()) {
        host.report(kNoRouteOptimiseText, kNoRouteOptimiseCaption, Icon::Information);
        return;
    }
    // The work grid is built from the current document with the host on every call.
    app.route.optimiseRoute(workGridOf(app.document, &host));
    host.report(kOptimisedText, kOptimisedCaption, Icon::Information);
}

void RouteCommands::save(AppState& app, Host& host) {
    if (auto path = host.chooseFile("", AppState::kRouteFilter, true)) {
        // The file name is taken whatever writeRoute reports.
        app.route.writeRoute(*path);
        app.routeFileName = *path;
    }
}

void RouteCommands::load(AppState& app, Host& host) {
    if (auto path = host.chooseFile("", AppState::kRouteFilter, false)) {
        // A route file that cannot be read leaves the previous routeFileName in place.
        if (app.route.readRoute(*path)) app.routeFileName = *path;
    }
}

void RouteCommands::check(const AppState& app, Host& host) {
    // The dictionary is tested first, so when both are missing only its message appears.
    if (app.dictionary->wordCount() == 0)
        host.report(kNoDictionaryText, kCheckCaption, Icon::Information);
    else if (app.route.empty())
        host.report(kNoRouteCheckText, kCheckCaption, Icon::Information);
}

KpointModel RouteCommands::editorModel(AppState& app) { return KpointModel(app.document); }

}  // namespace bv
