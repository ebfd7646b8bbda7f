// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmBackground.h"

#include "setup/qt/TfrmMain.h"

#include <QPushButton>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmBackground::TfrmBackground(const bv::setup::SetupTexts& t, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TfrmBackground"));
    setWindowTitle(qs(t.applicationTitle));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(pal);
    // Auto-fill makes the widget paint its palette's Window colour itself, so the navy shows over
    // the whole window.
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    banner = new QLabel(qs(t.banner), this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setFixedHeight(121);
    banner->setContentsMargins(24, 0, 0, 0);
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    // A positive point size from the texts wins; otherwise the banner font is 37 pixels high.
    if (t.bannerPointSize > 0)
        f.setPointSize(t.bannerPointSize);
    else
        f.setPixelSize(37);
    banner->setFont(f);
    QPalette bp = banner->palette();
    bp.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(bp);
    layout->addWidget(banner);
    // The stretch below keeps the banner at the top whatever the screen height.
    layout->addStretch(1);
}

void TfrmBackground::showOnScreen() {
    // The window takes the geometry of the screen it is on; without a screen it is shown at its
    // present size.
    if (QScreen* s = screen()) setGeometry(s->geometry());
    show();
}
