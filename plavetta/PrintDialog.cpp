/*
 * Builds a form over the caller's PrintSettings record and fills each widget from it. Only
 * accept() copies the widgets back into the record; Cancel goes through QDialog::reject and leaves
 * the record unchanged. The record is held by reference, so it must outlive the dialog.
 */
#include "plavetta/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

namespace bv {

PrintDialog::PrintDialog(PrintSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("Imprimir en PDF"));
    auto* form = new QFormLayout(this);
    page_ = new QComboBox(this);
    page_->addItems({QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A5"), QStringLiteral("Letter"),
                     QStringLiteral("Legal"), QStringLiteral("Tabloid")});
    // A non-editable combo box ignores a text that is not among its items, so an unknown pageSize
    // leaves the first item, A4, selected.
    page_->setCurrentText(settings.pageSize);
    margin_ = new QDoubleSpinBox(this);
    // The spin box clamps the stored margin to 0–50 mm; for example, 80 is shown and saved back as
    // 50.
    margin_->setRange(0, 50);
    margin_->setSuffix(QStringLiteral(" mm"));
    margin_->setValue(settings.marginMm);
    solution_ = new QCheckBox(QStringLiteral("Añadir una página con la solución"), this);
    solution_->setChecked(settings.solutionPage);
    form->addRow(QStringLiteral("&Tamaño de página:"), page_);
    form->addRow(QStringLiteral("&Márgenes:"), margin_);
    form->addRow(solution_);
    samePage_ = new QCheckBox(QStringLiteral("La solución en la misma página, boca abajo"), this);
    samePage_->setChecked(settings.solutionSamePage);
    // The same-page choice only applies together with a solution page, so it is enabled only while
    // that box is checked. Its checked state is still saved while it is disabled.
    samePage_->setEnabled(settings.solutionPage);
    connect(solution_, &QCheckBox::toggled, samePage_, &QWidget::setEnabled);
    form->addRow(samePage_);
    title_ = new QLineEdit(settings.title, this);
    title_->setPlaceholderText(QStringLiteral("Crucigrama"));
    author_ = new QLineEdit(settings.author, this);
    number_ = new QLineEdit(settings.number, this);
    number_->setPlaceholderText(QStringLiteral("Nº 1 o una fecha"));
    // Each furniture text is cut at 200 characters.
    for (QLineEdit* e : {title_, author_, number_}) e->setMaxLength(200);
    form->addRow(QStringLiteral("Tít&ulo:"), title_);
    form->addRow(QStringLiteral("&Autor:"), author_);
    form->addRow(QStringLiteral("&Número o fecha:"), number_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void PrintDialog::accept() {
    settings_.pageSize = page_->currentText();
    settings_.marginMm = margin_->value();
    settings_.solutionPage = solution_->isChecked();
    settings_.solutionSamePage = samePage_->isChecked();
    settings_.title = title_->text();
    settings_.author = author_->text();
    settings_.number = number_->text();
    QDialog::accept();
}

}  // namespace bv
