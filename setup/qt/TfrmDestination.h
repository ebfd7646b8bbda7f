// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmDestination: where the programs go — the installation path shown in
// the group box and the Browse button that opens the directory chooser.
// Next and Back are decided by the wizard. GUI thread only.
#include "setup/qt/TfrmMain.h"
#include "setup/qt/WizardState.h"

class QGroupBox;

class TfrmDestination : public TfrmMain {
    Q_OBJECT
public:
    TfrmDestination(WizardState& state, QWidget* parent = nullptr);
    void activated() override { refresh(); }
    // Shows the path again (after the chooser changed it).
    virtual void refresh();

    QGroupBox* gbDestination = nullptr;
    QLabel* lbProgramFilesDir = nullptr;
    QPushButton* btnBrowse = nullptr;

Q_SIGNALS:
    void browseClicked();

protected:
    WizardState& s_;
};
