#include "app/DictionaryMenu.h"

#include "app/DialogText.h"
#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "app/ManiDia.h"
#include "app/SprogDialog.h"
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"
#include "shell/commands/DictionaryCommands.h"

namespace bv {

DictionaryMenu::DictionaryMenu(MainFrame& frame, JobRunner& jobs) : frame_(frame), jobs_(jobs) {}

AppState& DictionaryMenu::app() { return frame_.app(); }
QtHost& DictionaryMenu::host() { return frame_.host(); }

void DictionaryMenu::fileCommand(int id) {
    const bool saving = id == cmd::kDictSave;
    const std::string previousName = app().dictionaryFileName;
    auto path = DictionaryCommands::chooseFile(host(), "", saving, app().dictionaryFileName);
    if (!path || jobs_.running()) return;
    AppState& a = app();
    bool done = false;
    // The work runs off the window's thread; the dictionary reports through
    // the program's host, which carries its messages to the window. It
    // cannot be stopped half-way, so the progress box has no "Cancelar".
    JobRunner::Options options;
    options.caption = QStringLiteral("Diccionario");
    options.text = uiText(saving ? "Guardando el diccionario\n" : "Leyendo el diccionario\n") +
                   QString::fromStdString(*path);
    using File = DictionaryCommands::FileCommand;
    const File command = id == cmd::kDictLoad       ? File::Open
                         : id == cmd::kDictAdd      ? File::Add
                         : id == cmd::kDictSubtract ? File::Subtract
                         : id == cmd::kDictJoin     ? File::Join
                                                    : File::Save;
    jobs_.run(options, [&](Host&, const std::atomic<bool>&) {
        done = DictionaryCommands::fileCommand(command, a, *path, host());
    });
    // A file that could not be read (or written) does not become the current
    // dictionary's name: the dictionary is the one before.
    if (!done) a.dictionaryFileName = previousName;
}

void DictionaryMenu::editWords() {
    ManiDia::Actions actions;
    actions.registerWord = [this](const QString& w) { DictionaryCommands::registerWord(*app().dictionary, toCp1252(w)); };
    actions.testWord = [this](const QString& w) { DictionaryCommands::testWord(*app().dictionary, toCp1252(w), host()); };
    actions.deleteWord = [this](const QString& w) { DictionaryCommands::deleteWord(*app().dictionary, toCp1252(w)); };
    actions.clearAll = [this] { DictionaryCommands::newDictionary(app().dictionary, app().language, host()); };
    ManiDia dialog(actions, &frame_);
    dialog.exec();
}

void DictionaryMenu::information() { DictionaryCommands::information(*app().dictionary, host()); }

void DictionaryMenu::grep() { DictionaryCommands::grep(app(), lastGrepPattern_, host()); }

void DictionaryMenu::language() {
    SprogDialog dialog(&frame_);
    dialog.exec();
    if (auto n = dialog.chosen()) DictionaryCommands::setLanguage(app(), *n, host());
}

}  // namespace bv
