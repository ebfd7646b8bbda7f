// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmComplete.h"

#include <QCloseEvent>
#include <QPushButton>

// Derived pages pass their own texts through, so the constructor restyles the welcome frame into
// the finish page rather than building a new one.
TfrmComplete::TfrmComplete(const bv::setup::SetupTexts& t, QWidget* parent) : TfrmMain(t, parent) {
    setObjectName(QStringLiteral("TfrmComplete"));
    setWindowTitle(qs(t_.finishCaption));
    setMemo(t_.finishMemo);
    btnNext->setText(qs(t_.btnFinish));
    btnBack->hide();
    btnCancel->hide();
    // The base connection to nextClicked is removed, so the Finish button only reports finished()
    // and never asks the wizard for another page.
    disconnect(btnNext, &QPushButton::clicked, this, &TfrmMain::nextClicked);
    connect(btnNext, &QPushButton::clicked, this, &TfrmComplete::finishOnce);
}

void TfrmComplete::finishOnce() {
    // done_ stops a second report, for example when Finish is pressed and a close request or
    // Escape follows.
    if (done_) return;
    done_ = true;
    Q_EMIT finished();
}

void TfrmComplete::closeEvent(QCloseEvent* e) {
    finishOnce();
    e->accept();
}

void TfrmComplete::reject() { finishOnce(); }
