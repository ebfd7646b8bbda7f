// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmGermanDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGermanDlg::TfrmGermanDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmGermanDlg"));
    // The title and buttons are fixed German strings, independent of the setup texts.
    setWindowTitle(QStringLiteral("Bestätigung"));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("&Ja"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Ja is the default button, so Enter answers yes.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Nein"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Nein rejects. Escape and closing the window also end in QDialog::reject, so ask() returns
    // false for them.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setModal(true);
    setFixedSize(400, 160);
}

bool TfrmGermanDlg::ask(const QString& question) {
    // Replace, never add to, the text: each question stands alone.
    Memo1->setPlainText(question);
    // exec() blocks in a modal loop until an answer comes. The same dialog can be asked again, and
    // each call shows only its new text.
    return exec() == QDialog::Accepted;
}
