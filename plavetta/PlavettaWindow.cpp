#include "plavetta/PlavettaWindow.h"

#include "picture/PictureExport.h"
#include "plavetta/CrosswordCanvas.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>

namespace bv {

PlavettaWindow::PlavettaWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Plavetta"));
    auto* split = new QSplitter(this);
    list_ = new QListWidget(split);
    canvas_ = new CrosswordCanvas(split);
    split->addWidget(list_);
    split->addWidget(canvas_);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 460});
    setCentralWidget(split);
    canvas_->clear(QStringLiteral("Esperando crucigramas de Brisvane"));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    file->addAction(QStringLiteral("Exportar &SVG..."), this,
                    [this] { exportWithDialog(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg")); });
    file->addAction(QStringLiteral("Exportar &PDF..."), this,
                    [this] { exportWithDialog(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Salir"), this, &QWidget::close);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    statusBar()->showMessage(QStringLiteral("Diseñador de reemplazo"));
    resize(680, 480);
}

void PlavettaWindow::addCrossword(const QString& path) {
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    list_->setCurrentItem(item);
    showSelected();
}

void PlavettaWindow::comeToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

QStringList PlavettaWindow::crosswords() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->data(Qt::UserRole).toString();
    return out;
}

void PlavettaWindow::showSelected() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        canvas_->clear(QString());
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    std::string error;
    const auto picture = CrosswordPicture::readFile(path.toStdString(), &error);
    if (picture) {
        canvas_->setPicture(*picture);
        statusBar()->showMessage(path);
    } else {
        canvas_->clear(QStringLiteral("No se puede leer %1\n(%2)").arg(path, QString::fromStdString(error)));
    }
}

bool PlavettaWindow::exportShown(const QString& path, QString* error) {
    const auto& picture = canvas_->picture();
    if (!picture) {
        if (error) *error = QStringLiteral("No hay crucigrama");
        return false;
    }
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return exportPdf(*picture, path, {}, error);
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return exportPng(*picture, path, {}, 32, error);
    return exportSvg(*picture, path, {}, 32, error);
}

void PlavettaWindow::exportWithDialog(const QString& filter, const QString& suffix) {
    if (!canvas_->picture()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("No hay crucigrama"));
        return;
    }
    QString name = list_->currentItem() ? list_->currentItem()->text() + "." + suffix : QString();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), name, filter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
    QString error;
    if (!exportShown(path, &error)) QMessageBox::warning(this, windowTitle(), error);
}

}  // namespace bv
