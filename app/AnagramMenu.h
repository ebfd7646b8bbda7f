#pragma once
// AnagramMenu: the Qt glue of "&Anagrama": the anagram dialog (AnaDialog) and
// the input of its four ways (a line, AnaGivOrd, Ana4), the search as a
// cancellable job, and the answers in a read-only window; the search and its
// files are AnagramCommands' (shell/commands).
//
// Ownership: borrows the main frame (its AppState and host) and its job
// runner, which outlive it; keeps dialog 13's record (text and given words)
// for the program's run. A cancelled or failed search leaves the answer file
// as it was. GUI thread only.
#include <QString>
#include <string>

namespace bv {

class AppState;
class JobRunner;
class MainFrame;
class QtHost;
struct AnagramSettings;

class AnagramMenu {
public:
    AnagramMenu(MainFrame& frame, JobRunner& jobs);

    // The whole command: dialog, input, search, answers.
    void command();
    // The search of `mode` (AnaDialog's) as a cancellable job; true when it
    // ran to its end and `output` holds its answers.
    bool search(int mode, const std::string& text, const std::string& given, const std::string& listFile,
                const AnagramSettings& settings, const std::string& output);
    // Shows a text file in a read-only window ("anagram.txt").
    void showTextFile(const QString& path);

private:
    AppState& app();
    QtHost& host();

    MainFrame& frame_;
    JobRunner& jobs_;
    QString givenText_, givenWords_;  // dialog 13's record, kept for the program's run
};

}  // namespace bv
