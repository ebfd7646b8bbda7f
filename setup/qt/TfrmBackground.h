// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name: T (class prefix of the original's window library) + "frm", form: one window of the wizard.
// TfrmBackground: the installer's main window — navy blue over the whole
// screen with the banner along its top. It owns nothing; the wizard shows the
// pages above it. GUI thread only.
#include "setup/SetupTexts.h"

#include <QWidget>

class QLabel;

class TfrmBackground : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBackground(const bv::setup::SetupTexts& texts, QWidget* parent = nullptr);
    // Covers the whole screen and shows itself.
    void showOnScreen();

    QLabel* banner = nullptr;
};
