// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmSetupType.h"

#include "setup/DiskSpace.h"

#include <QPushButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using bv::setup::SetupType;

TfrmSetupType::TfrmSetupType(WizardState& state, QWidget* parent) : TfrmDestination(state, parent) {
    setObjectName(QStringLiteral("TfrmSetupType"));
    setWindowTitle(qs(t_.setupTypeCaption));
    // The text area is hidden, so the setup-type group takes its place.
    Memo1->hide();
    // The general Next caption replaces the one the destination page set.
    btnNext->setText(qs(t_.btnNext));
    gbDestination->setTitle(qs(t_.setupTypeDestinationGroup));
    btnBrowse->setText(qs(t_.setupTypeBrowse));

    rgSetupType = new QGroupBox(qs(t_.setupTypeGroup), this);
    rgSetupType->setObjectName(QStringLiteral("rgSetupType"));
    auto* grid = new QGridLayout(rgSetupType);
    group_ = new QButtonGroup(this);
    const std::string names[3] = {t_.typeTypical, t_.typeCustom, t_.typeCompact};
    const std::string describe[3] = {t_.describeTypical, t_.describeCustom, t_.describeCompact};
    // Buttons 0, 1 and 2 are Typical, Custom and Compact, with their descriptions in Memo2, Memo4
    // and Memo3. The button id doubles as the SetupType value in selected() and select().
    QLabel** memos[3] = {&Memo2, &Memo4, &Memo3};
    for (int i = 0; i < 3; ++i) {
        items[i] = new QRadioButton(qs(names[i]), rgSetupType);
        group_->addButton(items[i], i);
        *memos[i] = new QLabel(qs(describe[i]), rgSetupType);
        (*memos[i])->setWordWrap(true);
        grid->addWidget(items[i], i, 0, Qt::AlignTop);
        grid->addWidget(*memos[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(45);
    items[0]->setChecked(true);
    // Inserting at index 0 puts the type group above the destination group the base constructor
    // added.
    content()->insertWidget(0, rgSetupType);

    addSpaceLines(Label7, lbSizeNeeded, Label8, lbSizeAvailable);
    // idClicked fires only on user clicks, not on setChecked, so select() changes no choices until
    // the next click or activation.
    connect(group_, &QButtonGroup::idClicked, this, [this] { choose(); });
    setFixedSize(640, 460);
}

// checkedId is -1 when no button is checked, and the max clamps that to 0, the first type.
SetupType TfrmSetupType::selected() const { return static_cast<SetupType>(std::max(0, group_->checkedId())); }

void TfrmSetupType::select(SetupType type) { items[static_cast<int>(type)]->setChecked(true); }

QString TfrmSetupType::selectedText() const { return items[static_cast<int>(selected())]->text(); }

void TfrmSetupType::activated() { choose(); }

void TfrmSetupType::choose() {
    // Choosing a type overwrites the choices first, so the space figures in refresh reflect the
    // new type.
    s_.choices.chooseBySetupType(selected());
    refresh();
}

void TfrmSetupType::refresh() {
    TfrmDestination::refresh();
    // After the base class shows the path, both space lines are worked out again from the same
    // choices.
    lbSizeAvailable->setText(
        qs(bv::setup::formatFree(bv::setup::freeMegabytes(s_.choices.installRoot()), s_.language)));
    lbSizeNeeded->setText(qs(bv::setup::formatNeeded(bv::setup::neededMegabytes(s_.choices, s_.system))));
}
