/*
 * Builds the one-line "Zoom" dialog over a borrowed string. The edit starts with the string's
 * text, all selected so that typing replaces it, and takes at most kMaxLength characters. Only
 * accept() writes the edit back; Cancel leaves the string as it was.
 */
#include "app/ZoomDialog.h"

#include "app/DialogText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

ZoomDialog::ZoomDialog(std::string& text, QWidget* parent) : QDialog(parent), text_(text) {
    setWindowTitle(QStringLiteral("Zoom"));
    fitCaption(*this);
    setObjectName(QStringLiteral("ZoomDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral(" Da el porciento de ZOOM."), this);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(kMaxLength);
    edit_->setText(QString::fromStdString(text_));
    edit_->selectAll();
    prompt->setBuddy(edit_);
    auto* buttons = okCancelButtons(this);
    // Takes the first listed button as OK and the second as Cancel; value() gives nullptr for a
    // missing index, and so does qobject_cast for a button that is not a QPushButton.
    ok_ = qobject_cast<QPushButton*>(buttons->buttons().value(0));
    cancel_ = qobject_cast<QPushButton*>(buttons->buttons().value(1));
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

void ZoomDialog::accept() {
    // The text is stored before QDialog::accept(), so the caller sees the new value as soon as
    // exec() returns.
    text_ = edit_->text().toStdString();
    QDialog::accept();
}

}  // namespace bv
