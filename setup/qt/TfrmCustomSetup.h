// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmCustomSetup: which programs, which of them compact, and their
// languages. Brisvane's and Plavetta's four language boxes move together;
// Quenby's three are independent. GUI thread only.
#include "setup/qt/TfrmMain.h"
#include "setup/qt/WizardState.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

class TfrmCustomSetup : public TfrmMain {
    Q_OBJECT
public:
    TfrmCustomSetup(WizardState& state, QWidget* parent = nullptr);
    void activated() override;
    // Sets the choice from the boxes and shows the needed space.
    void updateChoice();
    // The language code of a box: its item's code, English when the text was typed.
    int codeOf(const QComboBox* box) const;
    // Writes the chosen languages into the choices (on Next, after the checks).
    void storeLanguages();

    QCheckBox *cbQuenby = nullptr, *cbXGenerator = nullptr, *cbXDrawer = nullptr;
    QGroupBox *gbQuenby = nullptr, *gbGenerator = nullptr, *gbDrawer = nullptr;
    QCheckBox *cbCompactSolver = nullptr, *cbCompactGenerator = nullptr, *cbCompactDrawer = nullptr;
    QComboBox *cdMainLanguageSolver = nullptr, *cbOnlineHelpLanguageSolver = nullptr,
              *cbDictionaryLanguageSolver = nullptr;
    QComboBox *cdMainLanguageGenerator = nullptr, *cbOnlineHelpLanguageGenerator = nullptr;
    QComboBox *cdMainLanguageDrawer = nullptr, *cbOnlineHelpLanguageDrawer = nullptr;
    QLabel *Label7 = nullptr, *lbSizeNeeded = nullptr, *Label8 = nullptr, *lbSizeAvailable = nullptr;

private:
    void alignColumns();
    void linkBoxes();
    WizardState& s_;
    bool filled_ = false;
};
