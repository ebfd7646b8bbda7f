// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmDestination.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDestination::TfrmDestination(WizardState& state, QWidget* parent)
    : TfrmMain(*state.texts, parent), s_(state) {
    setObjectName(QStringLiteral("TfrmDestination"));
    setWindowTitle(qs(t_.destinationCaption));
    setMemo(t_.destinationMemo);
    btnBack->show();
    // This page has its own Next caption. TfrmSetupType, which derives from it, puts back the
    // general one.
    btnNext->setText(qs(t_.btnNextDestination));
    gbDestination = new QGroupBox(qs(t_.destinationGroup), this);
    gbDestination->setObjectName(QStringLiteral("gbDestination"));
    auto* row = new QHBoxLayout(gbDestination);
    lbProgramFilesDir = new QLabel(gbDestination);
    lbProgramFilesDir->setObjectName(QStringLiteral("lbProgramFilesDir"));
    row->addWidget(lbProgramFilesDir, 1);
    btnBrowse = new QPushButton(qs(t_.destinationBrowse), gbDestination);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    // With autoDefault off, Enter still reaches the default Next button instead of Browse.
    btnBrowse->setAutoDefault(false);
    row->addWidget(btnBrowse);
    content()->addWidget(gbDestination);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmDestination::browseClicked);
}

void TfrmDestination::refresh() {
    // The path passes through fittedPath with a limit of 30. This runs on each activation and
    // after the chooser; TfrmSetupType overrides it to add the space lines.
    lbProgramFilesDir->setText(qs(bv::setup::fittedPath(s_.choices, 30)));
}
