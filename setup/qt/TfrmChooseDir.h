// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmChooseDir: the directory chooser — a drive box (the mounted file
// systems), the directory tree of that drive, the folder-name box, the full
// path and the free space. Every change sets the destination at once; Cancel
// puts back the destination the dialog found when it opened. GUI thread only.
#include "setup/qt/WizardState.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

class TfrmChooseDir : public QDialog {
    Q_OBJECT
public:
    TfrmChooseDir(WizardState& state, QWidget* parent = nullptr);
    // Opens the tree at the current destination and remembers it for Cancel.
    void prepare();
    // The directory the tree shows as current.
    QString currentDirectory() const;
    void setCurrentDirectory(const QString& dir);

    QPlainTextEdit* Memo1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QLineEdit* edXWordFolder = nullptr;
    QLabel* lbFullPath = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancelx = nullptr;

protected:
    void reject() override;

private:
    void update();
    void driveChosen(int index);

    WizardState& s_;
    QFileSystemModel* model_ = nullptr;
    std::string rememberedDir_, rememberedFolder_;
};
