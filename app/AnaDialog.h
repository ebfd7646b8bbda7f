#pragma once
// Name: "Ana" anagram: the anagram search's dialog.
// AnaDialog: "Busca anagramas" — the four limits of an anagram search as
// drop-down lists and one button per way of searching, plus "Cancelar".
// A search button closes the dialog with its id as the result (5 standard,
// 104 given words, 105 a verb, 103 a word of a file); "Cancelar" gives
// QDialog::Rejected. The record holds the lists' texts as shown when the
// dialog closed; the owner reads the settings from them. GUI thread only.
#include <QDialog>
#include <string>

class QComboBox;
class QPushButton;

namespace bv {

class AnaDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Standard = 5, GivenWords = 104, Verb = 105, WordFile = 103 };

    struct Record {
        std::string minLength, maxLength, maxWords, maxAnswers;
    };

    explicit AnaDialog(QWidget* parent = nullptr);

    Record record() const;
    QComboBox* list(int id) const;  // 101, 106, 111, 109
    QPushButton* modeButton(Mode mode) const;

private:
    QComboBox* min_;
    QComboBox* max_;
    QComboBox* words_;
    QComboBox* answers_;
};

}  // namespace bv
