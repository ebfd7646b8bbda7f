/*
 * Shows the help pages in a text browser inside a top-level window. helpDirectory picks the
 * folder, and showFile loads a page from it, falling back to index.html and then to an inline
 * notice. showCommand and showDialogPage only build the file name for showFile.
 */
#include "app/HelpWindow.h"

#include "app/DialogText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#ifndef BV_SOURCE_HELP_DIR
// Without a build-time help folder this is empty, which QDir takes as the current directory.
#define BV_SOURCE_HELP_DIR ""
#endif

namespace bv {

// The Qt::Window flag makes the help a window of its own although it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Ayuda del Brisvane"));
    setObjectName(QStringLiteral("HelpWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    // Links are followed inside the browser; external links are not handed to the system.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);
    layout->addWidget(browser_);
    resize(640, 520);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the help, as it closes a dialog (the text browser leaves it
    // to its window).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString HelpWindow::helpDirectory() {
    const QString env = qEnvironmentVariable("BRISVANE_HELP_DIR");
    if (!env.isEmpty()) return env;
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/brisvane/help"));
    // The installed folder counts only when its contents page exists.
    if (QFileInfo(installed + QStringLiteral("/index.html")).isFile()) return QDir::cleanPath(installed);
    return QStringLiteral(BV_SOURCE_HELP_DIR);
}

QString HelpWindow::showFile(const QString& name) {
    const QDir dir(helpDirectory());
    QString path = dir.absoluteFilePath(name);
    // A missing page falls back to the contents, and a missing contents page to the notice below.
    if (!QFileInfo(path).isFile()) path = dir.absoluteFilePath(QStringLiteral("index.html"));
    if (QFileInfo(path).isFile()) {
        // Relative links and images resolve from the help folder.
        browser_->setSearchPaths({dir.absolutePath()});
        browser_->setSource(QUrl::fromLocalFile(path));
        current_ = path;
    } else {
        browser_->setHtml(QStringLiteral("<p>No se encuentran las páginas de ayuda del Brisvane.</p>"));
        // An empty current_ marks the notice, and that empty value is what callers get back.
        current_.clear();
    }
    show();
    placeOnScreen(*this);
    raise();
    activateWindow();
    return current_;
}

QString HelpWindow::showCommand(int id) {
    // For example, id 105 opens "105.html", and 0 opens the contents.
    return showFile(id == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(id));
}

QString HelpWindow::showDialogPage(const QString& className) {
    return showFile(QStringLiteral("dialog-%1.html").arg(className));
}

}  // namespace bv
