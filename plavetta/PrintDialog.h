#pragma once
// PrintDialog: asks how the finished crossword is printed to PDF — page size,
// margins, whether the solution is printed (on a page of its own, or upside
// down at the foot of the puzzle page) and the page furniture: title, author,
// number or date. It edits a plain
// PrintSettings record: the caller fills it, runs the dialog, and reads it back
// when the dialog was accepted (on Cancel the record is left as it was).
// Owns its widgets. GUI thread only.
#include <QDialog>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QCheckBox;
class QLineEdit;

namespace bv {

struct PrintSettings {
    QString pageSize = QStringLiteral("A4");
    double marginMm = 15;
    bool solutionPage = true;
    bool solutionSamePage = false;  // with solutionPage: upside down on the puzzle page
    QString title;
    QString author;
    QString number;
};

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(PrintSettings& settings, QWidget* parent = nullptr);

    void accept() override;

    QLineEdit* titleEdit() const { return title_; }
    QCheckBox* samePageBox() const { return samePage_; }

private:
    PrintSettings& settings_;
    QComboBox* page_;
    QDoubleSpinBox* margin_;
    QCheckBox* solution_;
    QCheckBox* samePage_;
    QLineEdit* title_;
    QLineEdit* author_;
    QLineEdit* number_;
};

}  // namespace bv
