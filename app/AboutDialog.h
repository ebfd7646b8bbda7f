#pragma once
// AboutDialog: "Sobre el Brisvane" — the program's name and version (the
// version the build was given). GUI thread only.
#include <QDialog>

namespace bv {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // The version the program was built as.
    static QString version();
};

}  // namespace bv
