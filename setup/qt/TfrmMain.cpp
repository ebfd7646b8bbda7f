// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmMain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The picture beside every page: a small crossword with its clue cells.
QPixmap pagePicture() {
    // The picture is a 6 by 6 grid of 22-pixel cells. The pixmap is 133 pixels wide (one extra for
    // the last border line) and 308 tall.
    const int cell = 22, n = 6;
    QPixmap pm(cell * n + 1, cell * 14);
    pm.fill(QColor(0, 0, 96));
    QPainter p(&pm);
    // '#' marks a clue cell drawn in yellow. Any other character is a letter drawn centred in a
    // white cell.
    const char* rows[n] = {"##C#A#", "#SETUP", "#MAR#L", "#ASA#A", "CRUCES", "#ES#TE"};
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    // The grid starts 4 cells (88 pixels) down and fills cell rows 4 to 9. The 4 cells below it
    // keep the dark fill.
    const int top = cell * 4;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            QRect r(x * cell, top + y * cell, cell, cell);
            const bool clue = rows[y][x] == '#';
            p.fillRect(r, clue ? QColor(255, 210, 80) : Qt::white);
            p.setPen(Qt::black);
            p.drawRect(r);
            if (!clue) p.drawText(r, Qt::AlignCenter, QString(QChar(rows[y][x])));
        }
    return pm;
}

}  // namespace

TfrmMain::TfrmMain(const bv::setup::SetupTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), t_(texts) {
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(qs(t_.welcomeCaption));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(pagePicture());
    Image1->setAlignment(Qt::AlignTop);
    top->addWidget(Image1);

    auto* right = new QVBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // Turning off the viewport fill and using a transparent style sheet lets the text sit on the
    // dialog's own background.
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // With stretch 1, the text area takes whatever height the page's controls leave. Pages limit
    // it with setMaximumHeight.
    right->addWidget(Memo1, 1);
    content_ = new QVBoxLayout;
    right->addLayout(content_);
    top->addLayout(right, 1);
    outer->addLayout(top, 1);

    panHR = new QFrame(this);
    panHR->setObjectName(QStringLiteral("panHR"));
    panHR->setFrameShape(QFrame::HLine);
    panHR->setFrameShadow(QFrame::Sunken);
    outer->addWidget(panHR);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnBack = new QPushButton(qs(t_.btnBack), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(qs(t_.btnNext), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnCancel = new QPushButton(qs(t_.btnCancel), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With autoDefault off on all three buttons, a focused button never takes over Enter, so Enter
    // keeps going to Next.
    for (auto* b : {btnBack, btnNext, btnCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    btnNext->setDefault(true);
    outer->addLayout(buttons);
    btnBack->hide();  // the welcome page cannot go back

    connect(btnNext, &QPushButton::clicked, this, &TfrmMain::nextClicked);
    connect(btnBack, &QPushButton::clicked, this, &TfrmMain::backClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMain::cancelClicked);

    // This is the welcome text. Derived pages call setMemo again, which replaces it.
    setMemo(t_.welcomeMemo);
    setFixedSize(600, 400);
}

void TfrmMain::setMemo(const std::vector<std::string>& lines) {
    QStringList l;
    for (const auto& s : lines) l << qs(s);
    // Lines are joined with newlines, and the whole text is replaced rather than appended.
    Memo1->setPlainText(l.join(QLatin1Char('\n')));
}

// Every close request is ignored. TfrmComplete overrides this to finish instead.
void TfrmMain::closeEvent(QCloseEvent* e) { e->ignore(); }

void TfrmMain::reject() {
    // Escape only emits cancelClicked when Cancel is shown and enabled, and the dialog stays open.
    // Pages that hide Cancel therefore ignore Escape.
    if (btnCancel->isVisible() && btnCancel->isEnabled()) Q_EMIT cancelClicked();
}

void TfrmMain::addSpaceLines(QLabel*& neededCaption, QLabel*& needed, QLabel*& availableCaption,
                             QLabel*& available) {
    // Captions go in column 0 and values in column 1, which stretches. The values stay empty until
    // the page fills them.
    auto* sizes = new QGridLayout;
    neededCaption = new QLabel(qs(t_.spaceRequired), this);
    availableCaption = new QLabel(qs(t_.spaceAvailableTotal), this);
    needed = new QLabel(this);
    needed->setObjectName(QStringLiteral("lbSizeNeeded"));
    available = new QLabel(this);
    available->setObjectName(QStringLiteral("lbSizeAvailable"));
    sizes->addWidget(neededCaption, 0, 0);
    sizes->addWidget(needed, 0, 1);
    sizes->addWidget(availableCaption, 1, 0);
    sizes->addWidget(available, 1, 1);
    sizes->setHorizontalSpacing(5);
    sizes->setColumnStretch(1, 1);
    content()->addLayout(sizes);
    // The stretch pushes everything added before it toward the top.
    content()->addStretch(1);
}
