// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmStartCopying.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The setup-type text is kept as a callable and asked for only in activated(), so the summary
// shows the item chosen when this page opens rather than when it was built.
TfrmStartCopying::TfrmStartCopying(WizardState& state, std::function<QString()> setupTypeText, QWidget* parent)
    : TfrmMain(*state.texts, parent), s_(state), setupTypeText_(std::move(setupTypeText)) {
    setObjectName(QStringLiteral("TfrmStartCopying"));
    setWindowTitle(qs(t_.summaryCaption));
    setMemo(t_.summaryMemo);
    btnBack->show();
    Label1 = new QLabel(qs(t_.summaryLabel), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    // No wrapping, with both scroll bars always shown, keeps a long destination path on one line
    // that the user scrolls instead of breaking it.
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    content()->addWidget(Label1);
    content()->addWidget(Memo2, 1);
    setFixedSize(600, 460);
}

// The memo is rebuilt on every activation, so going back and changing a choice shows the new value
// here; it holds three heading and value pairs separated by empty lines, each value indented by
// three spaces.
void TfrmStartCopying::activated() {
    const auto& c = s_.choices;
    const QString blanks = QStringLiteral("   ");
    QStringList lines = {qs(t_.summaryTypeHeading),
                         blanks + setupTypeText_(),
                         QString(),
                         qs(t_.summaryDirHeading),
                         blanks + qs(c.destinationDir + c.folderName),
                         QString(),
                         qs(t_.summaryGroupHeading),
                         blanks + qs(c.groupName)};
    Memo2->setPlainText(lines.join(QLatin1Char('\n')));
}
