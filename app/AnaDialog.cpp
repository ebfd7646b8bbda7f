/*
 * Builds the anagram search dialog: four drop-down lists for the search limits, then one button
 * per search mode, then "Cancelar". A mode button ends exec() with the mode's numeric id. record()
 * copies the four lists' shown texts as std::string, and the owner turns them into settings.
 * list() and modeButton() reach the widgets by numeric id or by mode.
 */
#include "app/AnaDialog.h"

#include "app/DialogText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// Adds from, from+step, and so on up to to, then shows `shown`. For example, (1000, 10000, 1000,
// 2000) gives ten items, 1000 through 10000, with 2000 selected. setCurrentText picks the item
// whose text matches.
QComboBox* numberList(QWidget* parent, int from, int to, int step, int shown) {
    auto* c = new QComboBox(parent);
    for (int n = from; n <= to; n += step) c->addItem(QString::number(n));
    c->setCurrentText(QString::number(shown));
    return c;
}

}  // namespace

AnaDialog::AnaDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText("Busca anagramas"));
    fitCaption(*this);
    min_ = numberList(this, 1, 5, 1, 3);
    max_ = numberList(this, 4, 25, 1, 25);
    words_ = numberList(this, 1, 12, 1, 3);
    answers_ = numberList(this, 1000, 10000, 1000, 2000);
    auto* limits = new QGridLayout;
    limits->addWidget(new QLabel(uiText("Largo de la palabra\nMinimo"), this), 0, 0);
    limits->addWidget(min_, 1, 0);
    limits->addWidget(new QLabel(uiText("Max."), this), 0, 1);
    limits->addWidget(max_, 1, 1);
    limits->addWidget(new QLabel(uiText("Max. palabras\nen anagrama"), this), 0, 2);
    limits->addWidget(words_, 1, 2);
    limits->addWidget(new QLabel(uiText("Max.\ncantidad\nrespuesta"), this), 0, 3);
    limits->addWidget(answers_, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText("Escoga cual es la forma de buscar los anagramas, que Ud. desea"), this));
    layout->addLayout(limits);
    // The order of this table is the order of the buttons in the dialog.
    const std::pair<Mode, const char*> modes[] = {
        {Standard, "Estandar - Busca todas las posibles combinaciones de palabras\n(puede ser enorme y amplio)"},
        {GivenWords,
         "Busca anagramas que contienen una palabra determinada\n(divertido pero se necesita mucha paciencia)"},
        {Verb, "Busca anagramas que contiene como minimo un verbo\n(Puede dar varias oraciones con sentido)"},
        {WordFile, "Busca anagramas que contienen como minimo una palabra de un archivo de palabras estandar, que Ud. "
                   "mismo escoga"},
    };
    for (const auto& [mode, text] : modes) {
        auto* b = new QPushButton(uiText(text), this);
        // The name is "mode" plus the id, for example "mode104"; modeButton finds buttons by this
        // name.
        b->setObjectName(QStringLiteral("mode%1").arg(mode));
        b->setAutoDefault(false);
        // The enum is copied as an int so that done() makes the mode's id the dialog's result
        // code.
        const int id = mode;
        connect(b, &QPushButton::clicked, this, [this, id] { done(id); });
        layout->addWidget(b);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    // reject gives QDialog::Rejected (0), which none of the four mode ids equals, so the owner can
    // tell a cancel apart.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
}

// The texts are passed on unparsed; the settings checks turn them into numbers.
AnaDialog::Record AnaDialog::record() const {
    return {min_->currentText().toStdString(), max_->currentText().toStdString(), words_->currentText().toStdString(),
            answers_->currentText().toStdString()};
}

// Maps the numeric list ids to their combo boxes; any other id gives nullptr.
QComboBox* AnaDialog::list(int id) const {
    switch (id) {
    case 101: return min_;
    case 106: return max_;
    case 111: return words_;
    case 109: return answers_;
    default: return nullptr;
    }
}

QPushButton* AnaDialog::modeButton(Mode mode) const {
    // Returns nullptr when no button carries that mode's object name.
    return findChild<QPushButton*>(QStringLiteral("mode%1").arg(mode));
}

}  // namespace bv
