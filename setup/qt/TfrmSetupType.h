// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmSetupType: Typical, Custom or Compact, with the destination of the page
// it builds on and the space needed against the space free. Each activation
// and each click of an item sets the choice flags from the item. GUI thread only.
#include "setup/qt/TfrmDestination.h"

class QButtonGroup;
class QRadioButton;

class TfrmSetupType : public TfrmDestination {
    Q_OBJECT
public:
    TfrmSetupType(WizardState& state, QWidget* parent = nullptr);
    void activated() override;
    void refresh() override;

    bv::setup::SetupType selected() const;
    void select(bv::setup::SetupType type);
    // The item's text, for the summary page.
    QString selectedText() const;

    QGroupBox* rgSetupType = nullptr;
    QRadioButton* items[3] = {};
    QLabel* Memo2 = nullptr;  // beside item 0
    QLabel* Memo4 = nullptr;  // beside item 1
    QLabel* Memo3 = nullptr;  // beside item 2
    QLabel* Label7 = nullptr;
    QLabel* lbSizeNeeded = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lbSizeAvailable = nullptr;

private:
    void choose();
    QButtonGroup* group_ = nullptr;
};
