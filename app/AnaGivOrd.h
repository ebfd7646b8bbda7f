#pragma once
// Name: "Ana" anagram + Danish "givet ord", given word(s).
// AnaGivOrd: "Anagrama con una palabra determinada" — the text to turn into
// anagrams (at most 99 characters) and the words the anagram must hold (at
// most 79), OK and "Cancelar". Edits its record only; the owner keeps the
// record between uses. GUI thread only.
#include <QDialog>

class QLineEdit;

namespace bv {

class AnaGivOrd : public QDialog {
    Q_OBJECT
public:
    struct Record {
        QString text;
        QString given;
    };

    explicit AnaGivOrd(const Record& record, QWidget* parent = nullptr);
    Record record() const;
    QLineEdit* textField() const { return text_; }
    QLineEdit* givenField() const { return given_; }

private:
    QLineEdit* text_;
    QLineEdit* given_;
};

}  // namespace bv
