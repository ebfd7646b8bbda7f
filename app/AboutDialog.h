#pragma once
// AboutDialog: "Sobre el Brisvane" — the program's name and version.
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
