// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SetupWizard: the installer's windows and the way between them. It owns the
// background, every page and dialog, and the shared WizardState; the pages
// report their buttons and the wizard decides which page comes next, makes
// the checks, runs the copy job behind the copying page and takes the
// finishing actions.
//
// The way through: welcome, destination, program group, summary, copying,
// finish; the setup-type and custom pages are reached by Back from the
// program-group page. Cancel on any page asks through the exit dialog.
// ended(code) reports the end: 0 installed, 1 the copy job stopped (its
// message shown), 2 the user left. GUI thread only.
#include "setup/qt/WizardState.h"

#include <QObject>
#include <QString>

class TfrmBackground;
class TfrmChooseDir;
class TfrmComplete;
class TfrmCopyingFiles;
class TfrmCustomSetup;
class TfrmDestination;
class TfrmExit;
class TfrmFolder;
class TfrmGermanDlg;
class TfrmMain;
class TfrmSetupType;
class TfrmStartCopying;

class SetupWizard : public QObject {
    Q_OBJECT
public:
    SetupWizard(int setupLanguage, bv::setup::SetupEnvironment env, QObject* parent = nullptr);
    ~SetupWizard() override;

    // Shows the background and the welcome page.
    void start();

    WizardState& state() { return state_; }
    // The page now shown (nullptr once the wizard has ended).
    TfrmMain* currentPage() const { return current_; }

    // A plain message box with OK.
    void showMessage(const QString& caption, const QString& text);
    // A yes/no question: the Ja/Nein dialog in German, the yes/no box otherwise.
    bool askYesNo(const QString& question);

    TfrmBackground* background = nullptr;
    TfrmComplete* complete = nullptr;
    TfrmMain* welcome = nullptr;
    TfrmExit* exitDialog = nullptr;
    TfrmDestination* destination = nullptr;
    TfrmCustomSetup* custom = nullptr;
    TfrmFolder* folder = nullptr;
    TfrmStartCopying* summary = nullptr;
    TfrmCopyingFiles* copying = nullptr;
    TfrmChooseDir* chooseDir = nullptr;
    TfrmSetupType* setupType = nullptr;
    TfrmGermanDlg* germanDlg = nullptr;

Q_SIGNALS:
    void ended(int exitCode);

private:
    void showPage(TfrmMain* page);
    void refocus();
    void cancel();
    void browse();
    void setupTypeNext();
    void customNext();
    bool spaceCheck();
    void folderNext();
    void folderBack();
    void runCopyJob();
    void finish();
    void end(int code);

    WizardState state_;
    TfrmMain* current_ = nullptr;
    bool copyStarted_ = false;
    bool ended_ = false;
};
