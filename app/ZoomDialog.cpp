#include "app/ZoomDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

ZoomDialog::ZoomDialog(std::string& text, QWidget* parent) : QDialog(parent), text_(text) {
    setWindowTitle(QStringLiteral("Zoom"));
    setObjectName(QStringLiteral("ZoomDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral(" Da el porciento de ZOOM."), this);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(kMaxLength);
    edit_->setText(QString::fromStdString(text_));
    edit_->selectAll();
    prompt->setBuddy(edit_);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

void ZoomDialog::accept() {
    text_ = edit_->text().toStdString();
    QDialog::accept();
}

}  // namespace bv
