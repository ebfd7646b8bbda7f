#pragma once
// ZoomDialog: the one-line input "Zoom" — " Da el porciento de ZOOM." with a
// text of at most 7 characters. It edits a plain text: filled when shown,
// written back on OK. The caller checks the value and shows it again.
// The text is borrowed and must outlive the dialog. GUI thread only.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace bv {

class ZoomDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 7;

    ZoomDialog(std::string& text, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    std::string& text_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace bv
