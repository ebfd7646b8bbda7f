// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmCopyingFiles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCopyingFiles::TfrmCopyingFiles(const bv::setup::SetupTexts& t, QWidget* parent) : TfrmMain(t, parent) {
    setObjectName(QStringLiteral("TfrmCopyingFiles"));
    setWindowTitle(qs(t_.copyingCaption));
    setMemo({t_.copyingMemo});
    Memo1->setMaximumHeight(90);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The range is 0 to 100, so the wizard sets a percentage: 37 of 74 files done gives 50.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lbFile = new QLabel(this);
    lbFile->setObjectName(QStringLiteral("lbFile"));
    // Plain text keeps a file name that contains markup-like characters from being rendered as
    // rich text.
    lbFile->setTextFormat(Qt::PlainText);
    content()->addWidget(ProgressBar1);
    content()->addWidget(lbFile);
    content()->addStretch(1);
    // With all three buttons hidden, Escape does nothing either, because the base reject() only
    // acts when Cancel is visible and enabled.
    for (auto* b : {btnBack, btnNext, btnCancel}) b->hide();
    setFixedSize(600, 400);
}
