// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmMain: the welcome page, and the frame every wizard page derives from —
// a fixed window with no title-bar buttons, a picture on the left, the
// read-only text area on the right with the page's own controls below it, a
// sunken rule and the Back/Next/Cancel buttons at the bottom right.
//
// A page only reports what the user pressed (nextClicked, backClicked,
// cancelClicked); SetupWizard decides where that leads. Escape is the Cancel
// button; a request to close the window is refused, so a page is left only
// through its buttons. GUI thread only.
#include "setup/SetupTexts.h"

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class TfrmMain : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMain(const bv::setup::SetupTexts& texts, QWidget* parent = nullptr);

    // Called by the wizard each time the page is shown.
    virtual void activated() {}

    QLabel* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* panHR = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    void nextClicked();
    void backClicked();
    void cancelClicked();

protected:
    // The page's own controls go here, below the text area.
    QVBoxLayout* content() const { return content_; }
    void setMemo(const std::vector<std::string>& lines);
    // The two lines of space needed and available at the foot of a page that
    // chooses what to install; the value labels are filled by the page.
    void addSpaceLines(QLabel*& neededCaption, QLabel*& needed, QLabel*& availableCaption, QLabel*& available);
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    const bv::setup::SetupTexts& t_;

private:
    QVBoxLayout* content_ = nullptr;
};

// A QString from the texts' UTF-8.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
