/*
 * Shows a dialog with height and width fields that edits a borrowed Sizetrans record in place. The
 * constructor copies the record's texts into the fields. The accept override writes both back
 * before closing, while Cancelar goes to reject and leaves the record untouched.
 */
#include "app/TSizeDialog.h"

#include "app/DialogText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bv {

TSizeDialog::TSizeDialog(Sizetrans& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(QStringLiteral("Dimensiones del crucigrama"));
    setObjectName(QStringLiteral("TSizeDialog"));
    // The classic arrangement — a framed pair of labelled fields over Cancel
    // and OK — in layouts, so that today's larger fonts still fit.
    auto* group = new QGroupBox(QStringLiteral(" Da el ancho y la altura del crucigrama:"), this);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(24, 12, 24, 8);
    height_ = new QLineEdit(group);
    height_->setObjectName(QStringLiteral("height"));
    // Up to nine characters may be typed, though the field is sized below to show about four
    // digits.
    height_->setMaxLength(9);
    width_ = new QLineEdit(group);
    width_->setObjectName(QStringLiteral("width"));
    width_->setMaxLength(9);
    // The width is four zeros in the field's font plus 12 pixels of margin.
    for (QLineEdit* e : {height_, width_}) e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    form->addRow(QStringLiteral("Altura:"), height_);
    form->addRow(QStringLiteral("Ancho :"), width_);
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    ok_ = new QPushButton(QStringLiteral(" OK "), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addSpacing(16);
    buttons->addWidget(ok_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitCaption(*this);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    height_->setText(QString::fromStdString(record_.height));
    width_->setText(QString::fromStdString(record_.width));
    // Selecting the height and giving it focus means typing replaces it at once.
    height_->selectAll();
    height_->setFocus();
}

void TSizeDialog::accept() {
    record_.height = height_->text().toStdString();
    record_.width = width_->text().toStdString();
    // The fields are stored before QDialog::accept, so the record is complete when exec returns.
    QDialog::accept();
}

}  // namespace bv
