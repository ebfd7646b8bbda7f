// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/SetupWizard.h"

#include "platform/RegistryStore.h"
#include "setup/CopyJob.h"
#include "setup/DiskSpace.h"
#include "setup/ProcessRunner.h"
#include "setup/qt/TfrmBackground.h"
#include "setup/qt/TfrmChooseDir.h"
#include "setup/qt/TfrmComplete.h"
#include "setup/qt/TfrmCopyingFiles.h"
#include "setup/qt/TfrmCustomSetup.h"
#include "setup/qt/TfrmDestination.h"
#include "setup/qt/TfrmExit.h"
#include "setup/qt/TfrmFolder.h"
#include "setup/qt/TfrmGermanDlg.h"
#include "setup/qt/TfrmMain.h"
#include "setup/qt/TfrmSetupType.h"
#include "setup/qt/TfrmStartCopying.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace bv::setup;

namespace {

// The copy job's questions, messages and progress, on the copying page.
class PagePrompter : public CopyPrompter {
public:
    // The prompter only borrows the wizard and the copying page; it lives on the stack of
    // runCopyJob for as long as the job runs.
    PagePrompter(SetupWizard& w, TfrmCopyingFiles& page) : w_(w), page_(page) {}
    bool askYesNo(const std::string& q) override {
        const bool yes = w_.askYesNo(qs(q));
        // The job keeps the GUI thread busy until it returns, so the copying page is repainted
        // here to redraw the part the closed question covered.
        page_.repaint();
        return yes;
    }
    void showMessage(const std::string& caption, const std::string& text) override {
        w_.showMessage(qs(caption), qs(text));
    }
    void progress(int position, const std::string& file) override {
        page_.ProgressBar1->setValue(position);
        page_.lbFile->setText(qs(file));
        // The copy runs inside runCopyJob on the GUI thread, so events are pumped here to draw the
        // new bar position and file name. User input is held back, so no button, Cancel included,
        // can act while files are being copied.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    SetupWizard& w_;
    TfrmCopyingFiles& page_;
};

}  // namespace

SetupWizard::SetupWizard(int setupLanguage, SetupEnvironment env, QObject* parent) : QObject(parent) {
    state_.language = setupLanguage;
    // Only a pointer to the texts is kept, so the object setupTexts hands back must outlive the
    // wizard.
    state_.texts = &setupTexts(setupLanguage);
    state_.env = std::move(env);
    const SetupTexts& t = *state_.texts;
    QApplication::setApplicationName(qs(t.applicationTitle));

    bv::RegistryStore registry(state_.env.registryPath);
    // The system is probed once here and reused later by the space check and the finishing
    // installers.
    state_.system = probeSystem(registry);

    // The windows, in the order the installer has always made them.
    background = new TfrmBackground(t);
    // Both program languages follow the setup language, and they are set before any page that
    // reads state_ is built.
    state_.choices.brisvaneLanguage = state_.choices.plavettaLanguage = programLanguageFor(setupLanguage);
    // Every page and dialog below takes the background as parent, and the destructor relies on
    // that: deleting the background deletes them all.
    complete = new TfrmComplete(t, background);
    welcome = new TfrmMain(t, background);
    exitDialog = new TfrmExit(t, background);
    destination = new TfrmDestination(state_, background);
    custom = new TfrmCustomSetup(state_, background);
    folder = new TfrmFolder(state_, background);
    // The lambda reads setupType only when the summary asks for the text, so it does not matter
    // that setupType is still null here and is built further down.
    summary = new TfrmStartCopying(state_, [this] { return setupType->selectedText(); }, background);
    copying = new TfrmCopyingFiles(t, background);
    chooseDir = new TfrmChooseDir(state_, background);
    setupType = new TfrmSetupType(state_, background);
    germanDlg = new TfrmGermanDlg(background);

    // The destination starts at the program-files folder the registry names, else the home folder.
    std::string programFiles = registry.value(bv::RegistryRoot::LocalMachine,
                                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir")
                                   .value_or("");
    // A missing or empty registry value falls back to the environment's default. Either way the
    // folder name starts as Tornquil.
    if (programFiles.empty()) programFiles = state_.env.defaultDestination;
    setDestination(state_.choices, programFiles, "Tornquil");
    state_.choices.programsDir = state_.env.programsDir;

    // Cancel on any of these pages goes through cancel(), which asks the exit dialog; the modal
    // dialogs are not in the list.
    for (TfrmMain* page : std::initializer_list<TfrmMain*>{welcome, destination, custom, folder, summary, copying,
                                                           setupType, complete})
        connect(page, &TfrmMain::cancelClicked, this, &SetupWizard::cancel);

    connect(welcome, &TfrmMain::nextClicked, this, [this] { showPage(destination); });
    // Next from the destination page skips the setup-type page: it picks the Brisvane-only set for
    // the setup language and goes straight to the program group.
    connect(destination, &TfrmMain::nextClicked, this, [this] {
        state_.choices.chooseBrisvaneOnly(state_.language);
        showPage(folder);
    });
    connect(destination, &TfrmMain::backClicked, this, [this] { showPage(welcome); });
    connect(destination, &TfrmDestination::browseClicked, this, &SetupWizard::browse);
    // The setup-type page is connected through TfrmDestination's signal, so it is a
    // TfrmDestination too; browse() relies on that when it casts the current page.
    connect(setupType, &TfrmDestination::browseClicked, this, &SetupWizard::browse);
    connect(setupType, &TfrmMain::nextClicked, this, &SetupWizard::setupTypeNext);
    connect(setupType, &TfrmMain::backClicked, this,
            [this] { showPage(state_.language == kGerman ? welcome : static_cast<TfrmMain*>(destination)); });
    connect(custom, &TfrmMain::nextClicked, this, &SetupWizard::customNext);
    connect(custom, &TfrmMain::backClicked, this, [this] { showPage(setupType); });
    connect(folder, &TfrmMain::nextClicked, this, &SetupWizard::folderNext);
    connect(folder, &TfrmMain::backClicked, this, &SetupWizard::folderBack);
    connect(summary, &TfrmMain::nextClicked, this, [this] {
        showPage(copying);
        // The job is queued with a zero timer so the copying page is shown and painted before the
        // blocking job starts. A direct call would leave the summary on screen during the copy.
        QTimer::singleShot(0, this, &SetupWizard::runCopyJob);
    });
    connect(summary, &TfrmMain::backClicked, this, [this] { showPage(folder); });
    connect(complete, &TfrmComplete::finished, this, &SetupWizard::finish);
}

SetupWizard::~SetupWizard() { delete background; }

void SetupWizard::start() {
    background->showOnScreen();
    showPage(welcome);
}

// Pages are separate windows above the background, so the old one is hidden only when a different
// page comes. activated() runs before show() so the page can fill itself from state_ first.
void SetupWizard::showPage(TfrmMain* page) {
    if (current_ && current_ != page) current_->hide();
    current_ = page;
    page->activated();
    page->show();
    page->raise();
    page->activateWindow();
}

void SetupWizard::showMessage(const QString& caption, const QString& text) {
    // The box is parented to the current page so it sits above it. After end(), current_ is null
    // and the box has no parent.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, current_);
    box.exec();
    refocus();
}

bool SetupWizard::askYesNo(const QString& question) {
    if (state_.language == kGerman) {
        const bool yes = germanDlg->ask(question);
        refocus();
        return yes;
    }
    QMessageBox box(QMessageBox::Question, qs(state_.texts->applicationTitle), question,
                    QMessageBox::Yes | QMessageBox::No, current_);
    // The box reads in the setup's language, as the system's own box did.
    box.button(QMessageBox::Yes)->setText(qs(pick(state_.language, "&Ja", "&Ja", "&Sí", "&Yes")));
    box.button(QMessageBox::No)->setText(qs(pick(state_.language, "&Nej", "&Nein", "&No", "&No")));
    // Any way of closing the box other than Yes counts as No.
    const bool yes = box.exec() == QMessageBox::Yes;
    refocus();
    return yes;
}

void SetupWizard::refocus() {
    // A closed dialog hands the keyboard back to the page beneath, also
    // where no window manager does it.
    if (!current_) return;
    current_->raise();
    current_->activateWindow();
}

void SetupWizard::cancel() {
    // Once the wizard has ended, a late Cancel does nothing. A refused exit dialog hands the
    // keyboard back to the page.
    if (ended_) return;
    if (exitDialog->exec() == QDialog::Accepted)
        end(2);
    else
        refocus();
}

void SetupWizard::browse() {
    chooseDir->prepare();
    chooseDir->exec();
    // The chooser writes the new folder into state_.choices while the user picks, so the page
    // beneath must redraw its path.
    if (current_ == destination || current_ == setupType) static_cast<TfrmDestination*>(current_)->refresh();
    refocus();
}

bool SetupWizard::spaceCheck() {
    // The space needed comes from the choices and the probed system, and the free space from the
    // file system of the install root. When there is too little, the message is shown and the page
    // stays.
    const double needed = neededMegabytes(state_.choices, state_.system);
    if (spaceSuffices(needed, freeMegabytes(state_.choices.installRoot()))) return true;
    showMessage(qs(state_.texts->noSpaceCaption), qs(state_.texts->noSpaceText));
    return false;
}

void SetupWizard::setupTypeNext() {
    // Main and help languages are kept for Danish, German, English and Spanish; the dictionary
    // also keeps Swedish. A Swedish setup thus gets English main and help with a Swedish
    // dictionary. These are set before the custom page opens, so it starts from them.
    const int l = state_.language;
    const bool known = l == kDanish || l == kGerman || l == kEnglish || l == kSpanish;
    state_.choices.quenbyMainLanguage = state_.choices.quenbyHelpLanguage = known ? l : kEnglish;
    state_.choices.quenbyDictionaryLanguage = known || l == kSwedish ? l : kEnglish;
    if (setupType->selected() == SetupType::Custom) {
        showPage(custom);
        return;
    }
    if (spaceCheck()) showPage(folder);
}

void SetupWizard::customNext() {
    // The space check comes first, then the check that some program is chosen. The languages are
    // stored only when both pass.
    if (!spaceCheck()) return;
    if (!state_.choices.anyProgram()) {
        showMessage(qs(state_.texts->noProgramCaption), qs(state_.texts->noProgramText));
        return;
    }
    custom->storeLanguages();
    showPage(folder);
}

void SetupWizard::folderNext() {
    // The group name is stored on both Next and Back so that an edit survives a trip through the
    // other pages.
    folder->storeGroupName();
    showPage(summary);
}

void SetupWizard::folderBack() {
    folder->storeGroupName();
    showPage(setupType->selected() == SetupType::Custom ? static_cast<TfrmMain*>(custom)
                                                          : static_cast<TfrmMain*>(setupType));
}

void SetupWizard::runCopyJob() {
    // A repeated Next on the summary would queue a second run; the flag lets the copy start only
    // once.
    if (copyStarted_) return;
    copyStarted_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PagePrompter prompter(*this, *copying);
    CopyJob job(state_.choices, state_.language, state_.env, prompter);
    // run() blocks until the copy is done, while the prompter keeps the page drawn.
    const bool ok = job.run();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A failed job ends the wizard with code 1 instead of showing the finish page.
        end(1);
        return;
    }
    // The bar is set to 100 here, whatever position the job last reported.
    copying->ProgressBar1->setValue(100);
    showPage(complete);
}

void SetupWizard::finish() {
    // The first element of each command is its program, and only programs present as files are
    // started.
    for (const auto& cmd : finishingInstallers(state_.env.sourceDir, state_.language, state_.system))
        if (QFileInfo(qs(cmd[0])).isFile()) startDetached(cmd);  // only what the medium holds
    end(0);
}

void SetupWizard::end(int code) {
    // end can be reached from cancel, a failed copy and finish; only the first call hides the
    // windows and emits ended.
    if (ended_) return;
    ended_ = true;
    if (current_) current_->hide();
    // With current_ null, refocus does nothing and later message boxes get no parent.
    current_ = nullptr;
    background->hide();
    Q_EMIT ended(code);
}
