/*
 * Builds the given-words anagram dialog from a Record. It has a text field of up to 99 characters,
 * a field of up to 79 for the words that must appear in every answer, and OK/Cancel. record()
 * returns both fields as they stand.
 */
#include "app/AnaGivOrd.h"

#include "app/DialogText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

AnaGivOrd::AnaGivOrd(const Record& record, QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText("Anagrama con una palabra determinada"));
    fitCaption(*this);
    text_ = new QLineEdit(record.text, this);
    text_->setMaxLength(99);
    given_ = new QLineEdit(record.given, this);
    given_->setMaxLength(79);
    auto* buttons = okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(uiText("Escriba las palabras u oraciones, que deben transformarse en anagramas"), this));
    layout->addWidget(text_);
    layout->addWidget(new QLabel(uiText("Escriba las palabras que Ud. desea que estén en el anagrama"), this));
    layout->addWidget(given_);
    layout->addWidget(buttons);
}

// Reads the fields as they stand when called, whether the dialog was accepted or not.
AnaGivOrd::Record AnaGivOrd::record() const { return {text_->text(), given_->text()}; }

}  // namespace bv
