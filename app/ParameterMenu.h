#pragma once
// ParameterMenu: the Qt glue of the menu "&Parámetros": the parameter dialog
// (OpDia) with its modal loop, and the two file commands; what the dialog's
// record means is ParameterCommands' (shell/commands).
//
// Ownership: borrows the main frame (its AppState and host), which outlives
// it; owns nothing. A refused OK shows the dialog again; Cancel brings back
// every value from before the dialog. GUI thread only.
namespace bv {

class AppState;
class MainFrame;
class QtHost;

class ParameterMenu {
public:
    explicit ParameterMenu(MainFrame& frame);

    // "&Modifique los Parámetros".
    void edit();
    // "&Recoge los Parámetros" / "&Guarde los Parámetros".
    void load();
    void save();

private:
    AppState& app();
    QtHost& host();

    MainFrame& frame_;
};

}  // namespace bv
