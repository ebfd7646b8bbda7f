/*
 * Builds the language dialog from the kEntries table: a column of language buttons, a vertical
 * line, and a column with OK and Cancelar. A language button stores its language number in chosen_
 * and accepts. OK also accepts but leaves chosen_ empty, so callers must test chosen() rather than
 * the exec result.
 */
#include "app/SprogDialog.h"

#include "app/DialogText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

// The fields are id, label, language number and enabled. The Italiano entry (language 8) is built
// disabled.
const SprogDialog::Entry SprogDialog::kEntries[10] = {
    {106, "Italiano", 8, false}, {102, "Alemán", 2, true},  {103, "Castellano", 9, true},
    {104, "Frances", 6, true},   {105, "Holandes", 7, true}, {101, "Novuego", 4, true},
    {14, "Sueco", 3, true},      {11, "Danes", 0, true},     {12, "Islandes", 5, true},
    {13, "Ingles", 10, true},
};

SprogDialog::SprogDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText("Cambiar idioma  (Modificar los letras acceptables)"));
    fitCaption(*this);
    auto* languages = new QVBoxLayout;
    for (const Entry& e : kEntries) {
        auto* b = new QPushButton(uiText(e.label), this);
        b->setEnabled(e.enabled);
        // Keeps a focused language button from becoming the default, so Enter does not pick a
        // language just because a button has focus.
        b->setAutoDefault(false);
        const int language = e.language;
        connect(b, &QPushButton::clicked, this, [this, language] {
            chosen_ = language;
            accept();
        });
        languages->addWidget(b);
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* commands = new QVBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(ok);
    commands->addWidget(cancel);
    commands->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(languages);
    layout->addWidget(line);
    layout->addLayout(commands);
}

// Matches the shown text exactly, so the label must be passed in the form uiText produced. OK and
// Cancelar are searched as well.
QPushButton* SprogDialog::languageButton(const QString& label) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == label) return b;
    return nullptr;
}

}  // namespace bv
