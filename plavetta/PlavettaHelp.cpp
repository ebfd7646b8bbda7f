/*
 * Finds the help directory and shows plavetta.html from it in a top-level text browser.
 * helpDirectory tries the environment variable, then the installed share directory beside the
 * executable, and finally the compile-time BV_SOURCE_HELP_DIR; showPage loads the page from that
 * directory or shows a notice when the page is not there.
 */
#include "plavetta/PlavettaHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bv {

PlavettaHelp::PlavettaHelp(QWidget* parent) : QTextBrowser(parent) {
    // Qt::Window makes the browser its own window even though it has a parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Ayuda del Plavetta"));
    setOpenLinks(true);
    resize(640, 560);
}

QString PlavettaHelp::helpDirectory() {
    const QString env = qEnvironmentVariable("BRISVANE_HELP_DIR");
    // The variable is taken as it is, without checking for the page; showPage then shows the
    // notice when the page is missing there.
    if (!env.isEmpty()) return env;
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/brisvane/help"));
    // The installed directory counts only when it holds the page, and cleanPath removes the "..":
    // <prefix>/bin/../share/brisvane/help becomes <prefix>/share/brisvane/help.
    if (QFileInfo(installed + QStringLiteral("/plavetta.html")).isFile()) return QDir::cleanPath(installed);
    return QStringLiteral(BV_SOURCE_HELP_DIR);
}

QString PlavettaHelp::showPage() {
    const QDir dir(helpDirectory());
    const QString path = dir.absoluteFilePath(QStringLiteral("plavetta.html"));
    QString shown;
    if (QFileInfo(path).isFile()) {
        // Relative links in the page are resolved against this directory, so links to the sibling
        // help pages open.
        setSearchPaths({dir.absolutePath()});
        setSource(QUrl::fromLocalFile(path));
        shown = path;
    } else {
        setHtml(QStringLiteral("<p>No se encuentra la página de ayuda del Plavetta.</p>"));
    }
    show();
    raise();
    activateWindow();
    return shown;
}

}  // namespace bv
