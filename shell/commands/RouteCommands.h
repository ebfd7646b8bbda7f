#pragma once
// RouteCommands: the route menu without its window — a new or automatic
// route, its optimisation, saving and loading a route file, the check before a
// run ("Controle"), and the document as the route editor reads it. The editor's
// own logic is RouteEditor (beside it); the desktop program's overlay draws it.
//
// The commands borrow the program's AppState and the Host (file choice,
// messages); they own nothing. A route file that cannot be read leaves the
// route file name as it was; the route's own readers and writers report.
// Nothing throws.
//
// Threads: the caller's thread; the AppState must not be in use by a run.
#include "documents/KpointModel.h"
#include "engine/Route.h"
#include "platform/Host.h"

#include <string>
#include <string_view>

namespace bv {

class AppState;

struct RouteCommands {
    static constexpr std::string_view kOptimisedText =
        "Se asegura de que no vayas a la misma palabra varias veces y que a la vez has ido a todas ";
    static constexpr std::string_view kOptimisedCaption = "La ruta optima/corrige";
    static constexpr std::string_view kNoRouteOptimiseText = "Ninguna lista de parada de ruta/ Ningún optimar.";
    static constexpr std::string_view kNoRouteOptimiseCaption = "Parada de la ruta Optimar.";
    static constexpr std::string_view kNoDictionaryText = "Falta un vocabulario";
    static constexpr std::string_view kNoRouteCheckText = "Falta una lista de la ruta que pase al crucigrama";
    static constexpr std::string_view kCheckCaption = "No se puede armar";

    // "Nueva ruta": the route is discarded, then made anew from the model.
    static void newRoute(AppState& app, Host& host);
    // "Ruta Automática": the route made from the model (makeAutoRoute).
    static void autoRoute(AppState& app, Host& host);
    // Both say in the status text what they did (routeMadeText), as nothing
    // else shows it.
    static std::string routeMadeText(bool fresh, const Route& route);
    // "Optime/Controle": without a route only the message; otherwise the route is
    // optimised over the document's work grid, then the message that it was.
    static void optimise(AppState& app, Host& host);
    // "Guarde la ruta" / "Recoge la ruta": through the file choice with the
    // route filter; the file becomes the route file's name when it was
    // written (save: always) or read.
    static void save(AppState& app, Host& host);
    static void load(AppState& app, Host& host);
    // "Controle": names the first of a missing dictionary and a missing route;
    // silent when both are there.
    static void check(const AppState& app, Host& host);
    // The document as the route editor reads it; borrows the AppState's document.
    static KpointModel editorModel(AppState& app);
};

}  // namespace bv
