/*
 * Builds the word-file anagram dialog from a Record. It has two length-limited fields for the text
 * and the word file's path, an "Explorar" button and OK/Cancel. record() reads both fields back.
 * The owner supplies the browse callback, which only changes the path field when it returns a
 * value.
 */
#include "app/Ana4.h"

#include "app/DialogText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

Ana4::Ana4(const Record& record, std::function<std::optional<QString>()> browse, QWidget* parent)
    : QDialog(parent), browse_(std::move(browse)) {
    setWindowTitle(uiText("Busca los anagramas que contiene palabras de un archivo de palabras"));
    fitCaption(*this);
    text_ = new QLineEdit(record.text, this);
    text_->setMaxLength(99);
    path_ = new QLineEdit(record.path, this);
    path_->setMaxLength(255);
    auto* explore = new QPushButton(uiText("Explorar"), this);
    // With auto-default off, this button does not become the default when it has focus, so Enter
    // does not start a browse.
    explore->setAutoDefault(false);
    connect(explore, &QPushButton::clicked, this, &Ana4::browse);
    auto* buttons = okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText("Escriba las palabras u oraciones, que deben transformarse en anagramas"), this));
    layout->addWidget(text_);
    layout->addWidget(new QLabel(uiText("Las palabras que deben estar en el archivo de palabras:"), this));
    auto* row = new QHBoxLayout;
    row->addWidget(path_, 1);
    row->addWidget(explore);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void Ana4::browse() {
    // An empty callback leaves the button doing nothing.
    if (!browse_) return;
    // A chosen path is cut to the field's 255-character limit; an empty optional, which is a
    // cancelled choice, leaves the field as it was.
    if (auto p = browse_()) path_->setText(p->left(255));
}

Ana4::Record Ana4::record() const { return {text_->text(), path_->text()}; }

}  // namespace bv
