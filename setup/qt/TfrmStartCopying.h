// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmStartCopying: the summary before copying — the setup type, the
// destination and the group, listed again at every activation. GUI thread only.
#include "setup/qt/TfrmMain.h"
#include "setup/qt/WizardState.h"

#include <functional>

class TfrmStartCopying : public TfrmMain {
    Q_OBJECT
public:
    // setupTypeText answers the setup-type page's selected item.
    TfrmStartCopying(WizardState& state, std::function<QString()> setupTypeText, QWidget* parent = nullptr);
    void activated() override;

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

private:
    WizardState& s_;
    std::function<QString()> setupTypeText_;
};
