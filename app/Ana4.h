#pragma once
// Name: "Ana" anagram + 4, the fourth way of searching (a word of a word file must appear).
// Ana4: "Busca los anagramas que contiene palabras de un archivo de palabras"
// — the text (at most 99 characters), the word file's path (at most 255) with
// "Explorar", OK and "Cancelar". "Explorar" asks the owner for a path; a
// cancelled choice leaves the field as it was. GUI thread only.
#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;

namespace bv {

class Ana4 : public QDialog {
    Q_OBJECT
public:
    struct Record {
        QString text;
        QString path;
    };

    Ana4(const Record& record, std::function<std::optional<QString>()> browse, QWidget* parent = nullptr);
    Record record() const;
    QLineEdit* textField() const { return text_; }
    QLineEdit* pathField() const { return path_; }
    void browse();

private:
    std::function<std::optional<QString>()> browse_;
    QLineEdit* text_;
    QLineEdit* path_;
};

}  // namespace bv
