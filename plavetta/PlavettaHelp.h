#pragma once
// PlavettaHelp: the designer's help page (plavetta.html, Spanish, UTF-8) in a
// text browser window; links to the other help pages work. The pages are
// found as the main program finds them: $BRISVANE_HELP_DIR, else the
// installed <program>/../share/brisvane/help, else the source tree's
// data/help. A missing page shows a short notice instead.
// Owned by the designer window. GUI thread only.
#include <QTextBrowser>

namespace bv {

class PlavettaHelp : public QTextBrowser {
    Q_OBJECT
public:
    explicit PlavettaHelp(QWidget* parent = nullptr);

    static QString helpDirectory();
    // Shows the page and brings the window up; answers the file shown ("" for the notice).
    QString showPage();
};

}  // namespace bv
