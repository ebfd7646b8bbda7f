#pragma once
// DictionaryMenu: the Qt glue of the menu "&Diccionario": the five file
// commands as jobs off the window's thread, the edit-words dialog (ManiDia),
// the statistics, the pattern search and the language dialog (SprogDialog);
// what each does is DictionaryCommands' (shell/commands).
//
// Ownership: borrows the main frame (its AppState and host) and its job
// runner, which outlive it; keeps the pattern typed last. A file that cannot
// be read or written keeps the dictionary and its name from before. GUI
// thread only.
#include <string>

namespace bv {

class AppState;
class JobRunner;
class MainFrame;
class QtHost;

class DictionaryMenu {
public:
    DictionaryMenu(MainFrame& frame, JobRunner& jobs);

    // Open, Add, Subtract, Join or Save, by the menu command's id (cmd::kDict*).
    void fileCommand(int id);
    void editWords();
    void information();
    void grep();
    void language();

private:
    AppState& app();
    QtHost& host();

    MainFrame& frame_;
    JobRunner& jobs_;
    std::string lastGrepPattern_;  // Windows-1252 bytes
};

}  // namespace bv
