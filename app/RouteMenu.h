#pragma once
// RouteMenu: the Qt glue of the route commands ("&Nueva ruta", "&Ruta
// Automática", "&Optime/Controle", "&Guarde la ruta", "&Recoge la ruta", the
// route editor and "&Controle"): the wait cursor and the editor's overlay on
// the grid view; what each command does is RouteCommands' (shell/commands).
//
// Ownership: borrows the main frame (its AppState, host and view), which
// outlives it; owns nothing. Problems are reported by RouteCommands through
// the frame's host. GUI thread only.
namespace bv {

class AppState;
class MainFrame;
class QtHost;

class RouteMenu {
public:
    explicit RouteMenu(MainFrame& frame);

    // The automatic route, with the wait cursor when `waitCursor`; the runs
    // make it before they start.
    void make(bool waitCursor);
    void newRoute();
    void autoRoute();
    void optimise();
    void save();
    void load();
    // The route editor over the grid view, until Esc.
    void edit();
    void check();

private:
    AppState& app();
    QtHost& host();

    MainFrame& frame_;
};

}  // namespace bv
