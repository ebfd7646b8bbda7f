/*
 * Runs the anagram command from start to end: AnaDialog's exec result both confirms the dialog and
 * picks one of four input ways, each way gathers the text to search and, for two of them, the
 * given words or a word-list file, and the dialog's limits become AnagramSettings. search() then
 * runs AnagramCommands' search as a cancellable job and decides whether the new answers replace
 * the old, and only a successful search opens the answer file in a read-only window. The
 * given-words dialog's text and words live in members, so they carry over from one use to the
 * next.
 */
#include "app/AnagramMenu.h"

#include "app/Ana4.h"
#include "app/AnaDialog.h"
#include "app/AnaGivOrd.h"
#include "app/DialogText.h"
#include "app/JobRunner.h"
#include "app/MainFrame.h"
#include "app/TextWindow.h"
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"
#include "shell/commands/AnagramCommands.h"

#include <QFileDialog>

namespace bv {

AnagramMenu::AnagramMenu(MainFrame& frame, JobRunner& jobs) : frame_(frame), jobs_(jobs) {}

AppState& AnagramMenu::app() { return frame_.app(); }
QtHost& AnagramMenu::host() { return frame_.host(); }

void AnagramMenu::showTextFile(const QString& path) { TextWindow::showFile(path, &frame_); }

void AnagramMenu::command() {
    AnaDialog dialog(&frame_);
    // Any result other than Rejected is compared with AnaDialog's way constants; an unknown value
    // ends the command at the default branch.
    const int mode = dialog.exec();
    if (mode == QDialog::Rejected) return;
    const AnaDialog::Record limits = dialog.record();
    // A cancelled given-words or word-file dialog leaves text unset, and the check below then ends
    // the command without a search.
    std::optional<std::string> text;
    std::string given, wordFile;
    switch (mode) {
    case AnaDialog::Standard:
        text = host().inputLine(AnagramCommands::kPrompt, AnagramCommands::kStandardCaption, "");
        break;
    case AnaDialog::Verb:
        text = host().inputLine(AnagramCommands::kPrompt, AnagramCommands::kVerbCaption, "");
        break;
    case AnaDialog::GivenWords: {
        // The dialog opens with the text and given words kept from the last use.
        AnaGivOrd input({givenText_, givenWords_}, &frame_);
        const bool ok = input.exec() == QDialog::Accepted;
        // The given words are kept even when the dialog was cancelled.
        givenWords_ = input.record().given;
        if (ok) {
            givenText_ = input.record().text;
            text = givenText_.toStdString();
        }
        // Only this way fills `given`; the other ways pass an empty string to the search.
        given = toCp1252(givenWords_);
        break;
    }
    case AnaDialog::WordFile: {
        // Ana4 starts from an empty record; its file picker yields nullopt when the file dialog
        // closes without a choice.
        Ana4 input({}, [this]() -> std::optional<QString> {
            const QString p = QFileDialog::getOpenFileName(&frame_, QString(), QString(),
                                                           QStringLiteral("Lista de palabras (*.txt);;todas (*.*)"));
            if (p.isEmpty()) return std::nullopt;
            return p;
        }, &frame_);
        if (input.exec() == QDialog::Accepted) {
            text = input.record().text.toStdString();
            wordFile = toCp1252(input.record().path);
        }
        break;
    }
    default:
        return;
    }
    if (!text) return;
    const std::string bytes = AnagramCommands::searchText(*text);
    const AnagramSettings settings =
        AnagramSettings::fromTexts(limits.minLength, limits.maxLength, limits.maxWords, limits.maxAnswers);
    const std::string output = AnagramCommands::outputFile();
    // The verb way searches the program's verbs file, the word-file way the chosen file, and the
    // other ways pass the empty wordFile.
    const std::string listFile = mode == AnaDialog::Verb ? AnagramCommands::verbsFile(app()) : wordFile;
    // A false result (a job already running, a cancelled or failed search) shows no window.
    if (!search(mode, bytes, given, listFile, settings, output)) return;
    showTextFile(QString::fromStdString(output));
}

bool AnagramMenu::search(int mode, const std::string& text, const std::string& given,
                                  const std::string& listFile, const AnagramSettings& settings,
                                  const std::string& output) {
    // One job at a time: while another runs, this returns false before the answer file is touched.
    if (jobs_.running()) return false;
    // The search writes beside the answer file and replaces it only when it
    // ran to its end: a cancelled search leaves the earlier answers as they were.
    using Way = AnagramCommands::Way;
    // Any mode other than the three named ones searches the standard way.
    const Way way = mode == AnaDialog::GivenWords ? Way::GivenWords
                    : mode == AnaDialog::Verb     ? Way::Verb
                    : mode == AnaDialog::WordFile ? Way::WordFile
                                                  : Way::Standard;
    JobRunner::Options options;
    options.caption = QStringLiteral("ANAGRAMA");
    options.text = QStringLiteral("Busca anagramas - Interrumpe con la tecla esc");
    options.cancellable = true;
    bool written = false;
    const bool whole = jobs_.run(options, [&](Host& host, const std::atomic<bool>& stop) {
        // `written` tells whether searchInto finished writing, and `whole` whether the job ran to
        // its end; both must hold.
        written = AnagramCommands::searchInto(*app().dictionary, host, settings, way, text, given, listFile, output,
                                              &stop);
    });
    // keepAnswers gets true only when both hold, and its own result is what search answers.
    return AnagramCommands::keepAnswers(output, whole && written);
}

}  // namespace bv
