#include "app/TSizeDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bv {

namespace {
// Dialog units of the classic layout in pixels (about 1.5 px across, 1.625 down).
QRect du(int x, int y, int w, int h) {
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}
}  // namespace

TSizeDialog::TSizeDialog(Sizetrans& record, QWidget* parent) : QDialog(parent), record_(record) {
    setWindowTitle(QStringLiteral("Dimensiones del crucigrama"));
    setObjectName(QStringLiteral("TSizeDialog"));
    auto* group = new QGroupBox(QStringLiteral(" Da el ancho y la altura del crucigrama:"), this);
    group->setGeometry(du(4, 5, 132, 51));
    auto* hl = new QLabel(QStringLiteral("Altura:"), this);
    hl->setGeometry(du(24, 25, 63, 10));
    height_ = new QLineEdit(this);
    height_->setObjectName(QStringLiteral("height"));
    height_->setMaxLength(9);
    // Wider than the classic 14 units: today's fonts would cut off a third digit.
    height_->setGeometry(du(92, 23, 30, 13));
    auto* wl = new QLabel(QStringLiteral("Ancho :"), this);
    wl->setGeometry(du(24, 40, 62, 10));
    width_ = new QLineEdit(this);
    width_->setObjectName(QStringLiteral("width"));
    width_->setMaxLength(9);
    width_->setGeometry(du(92, 38, 30, 13));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setGeometry(du(25, 60, 35, 14));
    ok_ = new QPushButton(QStringLiteral(" OK "), this);
    ok_->setGeometry(du(80, 60, 28, 14));
    ok_->setDefault(true);
    hl->setBuddy(height_);
    wl->setBuddy(width_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(du(0, 0, 142, 80).size());

    height_->setText(QString::fromStdString(record_.height));
    width_->setText(QString::fromStdString(record_.width));
    height_->setFocus();
}

void TSizeDialog::accept() {
    record_.height = height_->text().toStdString();
    record_.width = width_->text().toStdString();
    QDialog::accept();
}

}  // namespace bv
