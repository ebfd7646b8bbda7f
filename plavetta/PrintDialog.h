#pragma once
// PrintDialog: asks how the finished crossword is printed to PDF — page size,
// margins, and whether a solution page follows the puzzle. It edits a plain
// PrintSettings record: the caller fills it, runs the dialog, and reads it back
// when the dialog was accepted (on Cancel the record is left as it was).
// Owns its widgets. GUI thread only.
#include <QDialog>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QCheckBox;

namespace bv {

struct PrintSettings {
    QString pageSize = QStringLiteral("A4");
    double marginMm = 15;
    bool solutionPage = true;
};

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(PrintSettings& settings, QWidget* parent = nullptr);

    void accept() override;

private:
    PrintSettings& settings_;
    QComboBox* page_;
    QDoubleSpinBox* margin_;
    QCheckBox* solution_;
};

}  // namespace bv
