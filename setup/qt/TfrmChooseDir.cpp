// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmChooseDir.h"

#include "setup/DiskSpace.h"
#include "setup/qt/TfrmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

// The dialog edits s_.choices live while the user picks and types, so prepare() must run before
// exec() for reject() to have the old choices to put back.
TfrmChooseDir::TfrmChooseDir(WizardState& state, QWidget* parent) : QDialog(parent), s_(state) {
    const auto& t = *s_.texts;
    setObjectName(QStringLiteral("TfrmChooseDir"));
    setWindowTitle(qs(t.chooseDirCaption));
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(qs(t.chooseMemo), this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    Memo1->setMaximumHeight(48);
    layout->addWidget(Memo1);

    auto* form = new QFormLayout;
    lbFullPath = new QLabel(this);
    lbFullPath->setObjectName(QStringLiteral("lbFullPath"));
    form->addRow(qs(t.choosePathLabel), lbFullPath);
    edXWordFolder = new QLineEdit(this);
    edXWordFolder->setObjectName(QStringLiteral("edXWordFolder"));
    form->addRow(qs(t.chooseFolderLabel), edXWordFolder);
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    form->addRow(qs(t.chooseDirectoryLabel), DirectoryListBox1);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    form->addRow(qs(t.chooseDriveLabel), DriveComboBox1);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    form->addRow(qs(t.chooseSpaceLabel), Label4);
    layout->addLayout(form, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(qs(t.chooseOk), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelx = new QPushButton(qs(t.chooseCancel), this);
    btnCancelx->setObjectName(QStringLiteral("btnCancelx"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelx);
    layout->addLayout(buttons);

    model_ = new QFileSystemModel(this);
    // Only folders are listed, without . and .., and the model watches from the root.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    DirectoryListBox1->setModel(model_);
    // Only the name column stays; the model's other columns (size, type, date) are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();

    // The "drives" of this system: the root and the mounted file systems.
    DriveComboBox1->addItem(QStringLiteral("/"));
    // The root is always item 0, which driveChosen falls back to. Invalid or unready mounts are
    // left out, and the root is not listed twice.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && v.rootPath() != QStringLiteral("/"))
            DriveComboBox1->addItem(v.rootPath());

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelx, &QPushButton::clicked, this, &TfrmChooseDir::reject);
    // textEdited fires only when the user types, not on prepare's setText, so prepare calls update
    // itself.
    connect(edXWordFolder, &QLineEdit::textEdited, this, [this] { update(); });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { update(); });
    // activated fires only on a user choice, so driveChosen's own reset to item 0 does not call it
    // again.
    connect(DriveComboBox1, &QComboBox::activated, this, &TfrmChooseDir::driveChosen);
    resize(460, 480);
}

void TfrmChooseDir::prepare() {
    // The choices at opening are kept so that reject() can restore them.
    rememberedDir_ = s_.choices.destinationDir;
    rememberedFolder_ = s_.choices.folderName;
    edXWordFolder->setText(qs(s_.choices.folderName));
    setCurrentDirectory(qs(s_.choices.destinationDir));
    update();
}

QString TfrmChooseDir::currentDirectory() const {
    const QModelIndex i = DirectoryListBox1->currentIndex();
    // With nothing selected, the current destination stands.
    return i.isValid() ? model_->filePath(i) : qs(s_.choices.destinationDir);
}

void TfrmChooseDir::setCurrentDirectory(const QString& dir) {
    QString d = QDir::cleanPath(dir);
    // The destination may not exist yet: open the nearest folder that does.
    while (!QDir(d).exists() && d != QStringLiteral("/")) d = QDir::cleanPath(d + QStringLiteral("/.."));
    const QModelIndex i = model_->index(d);
    DirectoryListBox1->setCurrentIndex(i);
    DirectoryListBox1->scrollTo(i);
    DirectoryListBox1->expand(i);
}

void TfrmChooseDir::driveChosen(int index) {
    const QString root = DriveComboBox1->itemText(index);
    if (!QDir(root).exists()) {
        // A drive that cannot be read goes back to the first one without a word.
        DriveComboBox1->setCurrentIndex(0);
        setCurrentDirectory(QStringLiteral("/"));
    } else {
        setCurrentDirectory(root);
    }
    update();
}

void TfrmChooseDir::update() {
    // Every change writes the destination at once, so OK only has to close the dialog, while
    // Cancel undoes the change through reject().
    bv::setup::setDestination(s_.choices, currentDirectory().toStdString(), edXWordFolder->text().toStdString());
    // The free space shown is that of the file system holding the install root, formatted for the
    // setup language.
    Label4->setText(qs(bv::setup::formatFree(bv::setup::freeMegabytes(s_.choices.installRoot()), s_.language)));
    // The full path is fitted with a limit of 30 before it goes into the label.
    lbFullPath->setText(qs(bv::setup::fittedPath(s_.choices, 30)));
    // Without a folder name the suite would be spread straight into the chosen
    // directory, among whatever else lies there.
    btnOK->setEnabled(!s_.choices.folderName.empty());
}

void TfrmChooseDir::reject() {
    // Escape also lands here, since QDialog::reject is virtual, so every way of leaving without OK
    // restores the remembered destination and folder name.
    bv::setup::setDestination(s_.choices, rememberedDir_, rememberedFolder_);
    QDialog::reject();
}
