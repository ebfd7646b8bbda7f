// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFolder::TfrmFolder(WizardState& state, QWidget* parent) : TfrmMain(*state.texts, parent), s_(state) {
    setObjectName(QStringLiteral("TfrmFolder"));
    setWindowTitle(qs(t_.folderCaption));
    setMemo(t_.folderMemo);
    // Room for the longest of the four texts (German); the list takes the rest.
    Memo1->setMaximumHeight(150);
    btnBack->show();
    Label1 = new QLabel(qs(t_.folderLabel), this);
    // The box starts with the default group name. storeGroupName later takes whatever text it
    // holds.
    edProgramFolder = new QLineEdit(qs(t_.defaultGroupName), this);
    edProgramFolder->setObjectName(QStringLiteral("edProgramFolder"));
    Label1->setBuddy(edProgramFolder);
    Label2 = new QLabel(qs(t_.existingFoldersLabel), this);
    lbExcistingProgramFolders = new QListWidget(this);
    lbExcistingProgramFolders->setObjectName(QStringLiteral("lbExcistingProgramFolders"));
    Label2->setBuddy(lbExcistingProgramFolders);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(edProgramFolder),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(lbExcistingProgramFolders)})
        content()->addWidget(w);
    connect(lbExcistingProgramFolders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { edProgramFolder->setText(item->text()); });
    setFixedSize(600, 460);
}

void TfrmFolder::activated() {
    // The folder is listed only at the first activation. Later showings keep the list and the
    // typed name.
    if (listed_) return;
    listed_ = true;
    std::string programs = s_.env.programsDir;
    // A trailing slash is ensured: "/opt/menu" becomes "/opt/menu/", and an empty path becomes
    // "/".
    if (programs.empty() || programs.back() != '/') programs += '/';
    // The normalised path is written back, so later steps use the same form as the listing.
    s_.choices.programsDir = programs;
    lbExcistingProgramFolders->clear();
    const QDir dir(qs(programs));
    // Only subdirectories are listed, without "." and "..", in the order the directory gives them.
    // A missing directory gives an empty list.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        lbExcistingProgramFolders->addItem(name);
    edProgramFolder->setFocus();
}

void TfrmFolder::storeGroupName() { s_.choices.groupName = edProgramFolder->text().toStdString(); }
