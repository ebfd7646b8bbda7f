/*
 * Builds the about box: the program's name, a version line filled from version(), a one-line
 * description of the program, and a single OK button that accepts the dialog.
 */
#include "app/AboutDialog.h"

#include "app/DialogText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef BV_VERSION
// Used only when the build defines no BV_VERSION, so version() always has a string to show.
#define BV_VERSION "1.0"
#endif

namespace bv {

QString AboutDialog::version() { return QStringLiteral(BV_VERSION); }

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sobre el Brisvane"));
    fitCaption(*this);
    setObjectName(QStringLiteral("AboutDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<h2>Brisvane de crucigramas</h2>"), this);
    auto* ver = new QLabel(QStringLiteral("Versión %1").arg(version()), this);
    // The object name lets this label be looked up with findChild.
    ver->setObjectName(QStringLiteral("version"));
    auto* what = new QLabel(QStringLiteral("Construye crucigramas con las definiciones dentro de la cuadrícula."), this);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(name);
    layout->addWidget(ver);
    layout->addWidget(what);
    layout->addWidget(buttons);
}

}  // namespace bv
