/*
 * Builds the word dialog: a group box holding a line edit of at most 39 characters, four action
 * buttons and a close button, laid out on a three-column grid. Each action button is wired to one
 * of the owner's callbacks. The three word buttons pass the field's current text, and do nothing
 * when it is empty or their callback is unset. Only "Salir" closes the dialog, through accept.
 */
#include "app/ManiDia.h"

#include "app/DialogText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

ManiDia::ManiDia(Actions actions, QWidget* parent) : QDialog(parent), actions_(std::move(actions)) {
    setWindowTitle(uiText("Modificar el vocabolario"));
    fitCaption(*this);
    auto* frame = new QGroupBox(uiText("Palabras:"), this);
    word_ = new QLineEdit(frame);
    word_->setMaxLength(39);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(word_);

    // The wrapper reads the field when the button is clicked, not when it is built, and keeps its
    // own copy of the action. An empty field or an empty std::function turns the click into a
    // no-op.
    auto withWord = [this](const std::function<void(const QString&)>& action) {
        return [this, action] {
            if (!word_->text().isEmpty() && action) action(word_->text());
        };
    };
    auto* add = new QPushButton(uiText("Registra"), this);
    auto* test = new QPushButton(uiText("Prueba"), this);
    auto* remove = new QPushButton(uiText("Borra"), this);
    auto* clear = new QPushButton(uiText("Borra todo"), this);
    auto* close = new QPushButton(uiText("Salir"), this);
    connect(add, &QPushButton::clicked, this, withWord(actions_.registerWord));
    connect(test, &QPushButton::clicked, this, withWord(actions_.testWord));
    connect(remove, &QPushButton::clicked, this, withWord(actions_.deleteWord));
    connect(clear, &QPushButton::clicked, this, [this] {
        if (actions_.clearAll) actions_.clearAll();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Only "Salir" keeps auto-default, so none of the four action buttons becomes the default
    // button when it takes focus.
    add->setAutoDefault(false);
    test->setAutoDefault(false);
    remove->setAutoDefault(false);
    clear->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(frame, 0, 0, 1, 3);
    grid->addWidget(add, 1, 0);
    grid->addWidget(test, 1, 1);
    grid->addWidget(remove, 1, 2);
    grid->addWidget(clear, 2, 0);
    grid->addWidget(close, 2, 2);
}

// Compares the exact button text, so callers must pass the same uiText-converted string the
// constructor used. It returns the first match, or null when no button has that text.
QPushButton* ManiDia::button(const QString& text) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace bv
