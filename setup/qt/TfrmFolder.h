// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmFolder: the program group — the name to use and the menu folders that
// already exist (listed at the first activation). A double-click copies an
// existing name into the edit box. GUI thread only.
#include "setup/qt/TfrmMain.h"
#include "setup/qt/WizardState.h"

class QLineEdit;
class QListWidget;

class TfrmFolder : public TfrmMain {
    Q_OBJECT
public:
    TfrmFolder(WizardState& state, QWidget* parent = nullptr);
    void activated() override;
    // Stores the edit box's text as the group name, as typed.
    void storeGroupName();

    QLabel* Label1 = nullptr;
    QLineEdit* edProgramFolder = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lbExcistingProgramFolders = nullptr;

private:
    WizardState& s_;
    bool listed_ = false;
};
