// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmCopyingFiles: the page shown while the copy job runs — its text and the
// progress bar, no buttons. The wizard runs the job; the page shows where it
// is. GUI thread only.
#include "setup/qt/TfrmMain.h"

class QProgressBar;

class TfrmCopyingFiles : public TfrmMain {
    Q_OBJECT
public:
    explicit TfrmCopyingFiles(const bv::setup::SetupTexts& texts, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbFile = nullptr;  // the file just copied
};
