// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmComplete: the finish page. Its button (or closing the window) reports
// finished() once; the wizard then takes the finishing actions and ends.
// GUI thread only.
#include "setup/qt/TfrmMain.h"

class TfrmComplete : public TfrmMain {
    Q_OBJECT
public:
    explicit TfrmComplete(const bv::setup::SetupTexts& texts, QWidget* parent = nullptr);

Q_SIGNALS:
    void finished();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void finishOnce();
    bool done_ = false;
};
