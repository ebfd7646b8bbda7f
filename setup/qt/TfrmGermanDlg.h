// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmGermanDlg: the Ja/Nein question the German installer asks instead of
// the system's yes/no box (whose buttons would read in English). Each ask()
// shows that question alone. GUI thread only.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmGermanDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGermanDlg(QWidget* parent = nullptr);

    // Shows `question` modally; true only for "&Ja" (Nein, Escape and closing answer no).
    bool ask(const QString& question);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
