#pragma once
// Name: T, the class prefix of the original's window library; Sizetrans is its size transfer record.
// TSizeDialog: "Dimensiones del crucigrama" — the height and width of the
// model crossword as two short texts. It edits a Sizetrans record: the fields
// are filled from the record when shown and written back on OK (not on
// Cancel). Checking the values is its caller's business (GridEditing), which
// shows the dialog again with the typed texts when they are refused.
// The record is borrowed and must outlive the dialog. GUI thread only.
#include "shell/GridEditing.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bv {

class TSizeDialog : public QDialog {
    Q_OBJECT
public:
    TSizeDialog(Sizetrans& record, QWidget* parent = nullptr);

    QLineEdit* heightEdit() const { return height_; }
    QLineEdit* widthEdit() const { return width_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    Sizetrans& record_;
    QLineEdit* height_;
    QLineEdit* width_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace bv
