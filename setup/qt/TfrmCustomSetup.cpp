// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/qt/TfrmCustomSetup.h"

#include "setup/DiskSpace.h"

#include <QPushButton>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

TfrmCustomSetup::TfrmCustomSetup(WizardState& state, QWidget* parent)
    : TfrmMain(*state.texts, parent), s_(state) {
    setObjectName(QStringLiteral("TfrmCustomSetup"));
    setWindowTitle(qs(t_.customCaption));
    setMemo({t_.customMemo});
    Memo1->setMaximumHeight(40);
    btnBack->show();

    // The boxes accept typing but insert nothing, so typed text never becomes an item; codeOf then
    // finds no match and falls back to English.
    auto makeCombo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    // Each row is a check box on the left, then a group holding the compact box first and then one
    // labelled row per language box. Each box is reparented into that group.
    auto makeRow = [&](QCheckBox*& check, const std::string& text, QGroupBox*& group, QCheckBox*& compact,
                       std::vector<std::pair<std::string, QComboBox*>> combos, const char* checkName) {
        auto* row = new QHBoxLayout;
        check = new QCheckBox(qs(text), this);
        check->setObjectName(QString::fromLatin1(checkName));
        // Every program starts chosen, so its group starts enabled.
        check->setChecked(true);
        check->setMinimumWidth(110);
        row->addWidget(check, 0, Qt::AlignTop);
        group = new QGroupBox(this);
        auto* form = new QFormLayout(group);
        form->setHorizontalSpacing(5);
        compact = new QCheckBox(group);
        form->addRow(qs(t_.compactBox), compact);
        for (auto& [label, box] : combos) {
            box->setParent(group);
            form->addRow(qs(label), box);
        }
        row->addWidget(group, 1);
        content()->addLayout(row);
        content()->addSpacing(4);
        // Unchecking a program disables its whole group, so its compact box and languages cannot
        // be changed until it is chosen again.
        connect(check, &QCheckBox::toggled, group, &QWidget::setEnabled);
        // Any toggle of a program or compact box rewrites the choice at once and shows the new
        // needed space.
        connect(check, &QCheckBox::toggled, this, [this] { updateChoice(); });
        connect(compact, &QCheckBox::toggled, this, [this] { updateChoice(); });
    };
    cdMainLanguageSolver = makeCombo("cdMainLanguageSolver");
    cbOnlineHelpLanguageSolver = makeCombo("cbOnlineHelpLanguageSolver");
    cbDictionaryLanguageSolver = makeCombo("cbDictionaryLanguageSolver");
    cdMainLanguageGenerator = makeCombo("cdMainLanguageGenerator");
    cbOnlineHelpLanguageGenerator = makeCombo("cbOnlineHelpLanguageGenerator");
    cdMainLanguageDrawer = makeCombo("cdMainLanguageDrawer");
    cbOnlineHelpLanguageDrawer = makeCombo("cbOnlineHelpLanguageDrawer");
    makeRow(cbQuenby, t_.cbQuenby, gbQuenby, cbCompactSolver,
            {{t_.mainLanguageLabel, cdMainLanguageSolver},
             {t_.helpLanguageLabel, cbOnlineHelpLanguageSolver},
             {t_.dictionaryLanguageLabel, cbDictionaryLanguageSolver}},
            "cbQuenby");
    makeRow(cbXGenerator, t_.cbBrisvane, gbGenerator, cbCompactGenerator,
            {{t_.mainLanguageLabel, cdMainLanguageGenerator}, {t_.helpLanguageLabel, cbOnlineHelpLanguageGenerator}},
            "cbXGenerator");
    makeRow(cbXDrawer, t_.cbPlavetta, gbDrawer, cbCompactDrawer,
            {{t_.mainLanguageLabel, cdMainLanguageDrawer}, {t_.helpLanguageLabel, cbOnlineHelpLanguageDrawer}},
            "cbXDrawer");
    // makeRow only names the program check box, so the compact box gets its name here.
    cbCompactSolver->setObjectName(QStringLiteral("cbCompactSolver"));
    // Brisvane and Plavetta have no compact variant to offer here.
    for (QCheckBox* hidden : {cbCompactGenerator, cbCompactDrawer}) {
        // The group's layout is the QFormLayout that makeRow created, which is why the cast holds.
        auto* form = static_cast<QFormLayout*>(hidden->parentWidget()->layout());
        // The row's label is hidden too. The box still exists and updateChoice still reads it; it
        // keeps its unchecked default, since nothing here checks it.
        form->setRowVisible(hidden, false);
    }

    // This runs after all three rows exist, because it measures widgets across every group.
    alignColumns();
    addSpaceLines(Label7, lbSizeNeeded, Label8, lbSizeAvailable);
    linkBoxes();
    setFixedSize(720, 500);
}

void TfrmCustomSetup::alignColumns() {
    // The three groups start at one column, and in them every language box
    // starts 5 pixels right of the widest label of all three groups.
    int checkWidth = 0;
    // For example, check-box widths of 90, 120 and 100 give all three a fixed width of 120.
    for (QCheckBox* c : {cbQuenby, cbXGenerator, cbXDrawer}) checkWidth = std::max(checkWidth, c->sizeHint().width());
    for (QCheckBox* c : {cbQuenby, cbXGenerator, cbXDrawer}) c->setFixedWidth(checkWidth);
    QList<QLabel*> labels;
    for (QGroupBox* g : {gbQuenby, gbGenerator, gbDrawer}) {
        auto* form = static_cast<QFormLayout*>(g->layout());
        // Every label row is measured, including the compact rows and the hidden ones, because
        // itemAt still returns them.
        for (int row = 0; row < form->rowCount(); ++row)
            if (auto* item = form->itemAt(row, QFormLayout::LabelRole))
                if (auto* label = qobject_cast<QLabel*>(item->widget())) labels.append(label);
    }
    int labelWidth = 0;
    for (QLabel* l : labels) labelWidth = std::max(labelWidth, l->sizeHint().width());
    // All labels get one width and every form uses 5 pixels of spacing, so the language boxes line
    // up across the groups.
    for (QLabel* l : labels) l->setFixedWidth(labelWidth);
}

void TfrmCustomSetup::linkBoxes() {
    const QList<QComboBox*> linked = {cdMainLanguageGenerator, cbOnlineHelpLanguageGenerator, cdMainLanguageDrawer,
                                      cbOnlineHelpLanguageDrawer};
    for (QComboBox* box : linked) {
        // activated fires only on a user pick, so setCurrentIndex here does not start a chain. The
        // blocker also silences the other boxes' own signals. Picking item 2 in any of the four
        // sets all four to item 2.
        connect(box, &QComboBox::activated, this, [linked](int index) {
            for (QComboBox* other : linked) {
                QSignalBlocker block(other);
                other->setCurrentIndex(index);
            }
        });
    }
}

void TfrmCustomSetup::activated() {
    // The lists are filled only on the first showing, so later activations keep what the user
    // picked.
    if (!filled_) {
        filled_ = true;
        // findChildren searches recursively, so it also finds the seven boxes inside the groups.
        // Each gets the same list in the same order, so item i matches languageCodes[i].
        for (QComboBox* box : findChildren<QComboBox*>()) {
            box->clear();
            for (const auto& item : t_.languageItems) box->addItem(qs(item));
            box->setCurrentIndex(0);
        }
        // Quenby's three codes are set to match item 0 in its boxes. Brisvane's and Plavetta's are
        // written only by storeLanguages.
        s_.choices.quenbyMainLanguage = s_.choices.quenbyHelpLanguage = s_.choices.quenbyDictionaryLanguage =
            t_.languageCodes[0];
    }
    // The page stands for the Custom type: its boxes are the choice, and the
    // figure is worked out again (the destination may have changed meanwhile).
    updateChoice();
    // Free space is read again on each activation from the current install root.
    lbSizeAvailable->setText(
        qs(bv::setup::formatFree(bv::setup::freeMegabytes(s_.choices.installRoot()), s_.language)));
}

void TfrmCustomSetup::updateChoice() {
    s_.choices.chooseCustom(cbQuenby->isChecked(), cbCompactSolver->isChecked(), cbXGenerator->isChecked(),
                            cbCompactGenerator->isChecked(), cbXDrawer->isChecked(), cbCompactDrawer->isChecked());
    lbSizeNeeded->setText(qs(bv::setup::formatNeeded(bv::setup::neededMegabytes(s_.choices, s_.system))));
}

int TfrmCustomSetup::codeOf(const QComboBox* box) const {
    // An exact match of the current text gives its item index, including typed text equal to an
    // item's text. Anything else gives -1, which maps to kEnglish.
    const int i = box->findText(box->currentText(), Qt::MatchExactly);
    return i < 0 ? bv::setup::kEnglish : t_.languageCodes[static_cast<size_t>(i)];
}

void TfrmCustomSetup::storeLanguages() {
    s_.choices.quenbyMainLanguage = codeOf(cdMainLanguageSolver);
    s_.choices.quenbyDictionaryLanguage = codeOf(cbDictionaryLanguageSolver);
    s_.choices.quenbyHelpLanguage = codeOf(cbOnlineHelpLanguageSolver);
    // Only the main boxes are read for Brisvane and Plavetta. Their help boxes have no field of
    // their own here.
    s_.choices.brisvaneLanguage = codeOf(cdMainLanguageGenerator);
    s_.choices.plavettaLanguage = codeOf(cdMainLanguageDrawer);
}
