#pragma once
// HelpWindow: shows the program's Spanish help pages (UTF-8 HTML) in a text
// browser. A command's page is <id>.html, a dialog's dialog-<Class>.html, the
// contents index.html; a missing page falls back to the contents, and a
// missing contents page to a short notice in the window itself.
//
// Where the pages are: $BRISVANE_HELP_DIR when set, else the installed
// <program>/../share/brisvane/help, else the source tree's data/help (the
// program run from the build tree). Owned by the main frame. GUI thread only.
#include <QWidget>

class QKeyEvent;
class QTextBrowser;

namespace bv {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    static QString helpDirectory();
    // Opens the page of command `id` (the contents for 0) and brings the
    // window up. Answers the file shown (empty for the notice).
    QString showCommand(int id);
    QString showDialogPage(const QString& className);
    QString currentPage() const { return current_; }

protected:
    // Esc closes the help, whichever part of it has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString showFile(const QString& name);

    QTextBrowser* browser_;
    QString current_;
};

}  // namespace bv
