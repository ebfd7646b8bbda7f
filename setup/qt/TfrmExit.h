// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmExit: asks whether to leave the installation. exec() answers Accepted
// for "Exit" (also Escape) and Rejected for "Resume". GUI thread only.
#include "setup/SetupTexts.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmExit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExit(const bv::setup::SetupTexts& texts, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnResume = nullptr;
    QPushButton* btnExit = nullptr;

protected:
    void reject() override { accept(); }  // Escape is "Exit"
};
