// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmExit.h"

#include "setup/qt/TfrmMain.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExit::TfrmExit(const bv::setup::SetupTexts& t, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmExit"));
    setWindowTitle(qs(t.exitCaption));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    QStringList lines;
    for (const auto& s : t.exitMemo) lines << qs(s);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnResume = new QPushButton(qs(t.exitResume), this);
    btnResume->setObjectName(QStringLiteral("btnResume"));
    btnExit = new QPushButton(qs(t.exitExit), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Resume is the default button, so Enter resumes the installation.
    btnResume->setDefault(true);
    buttons->addWidget(btnResume);
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);
    // done(Rejected) is called directly because reject() is overridden to accept. Calling reject
    // here would turn Resume into Exit.
    connect(btnResume, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Exit accepts, and Escape reaches accept through the override, so only Resume answers
    // Rejected.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
    setModal(true);
    setFixedSize(420, 230);
}
