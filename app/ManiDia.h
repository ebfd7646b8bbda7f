#pragma once
// Name: "Mani(pulate)" + "Dia(log)": the dialog that changes the dictionary word by word.
// ManiDia: "Modificar el vocabolario" — one word field and the buttons
// "Registra", "Prueba", "Borra", "Borra todo" and "Salir". Every button but
// "Salir" acts at once and leaves the dialog open.
//
// The dialog decides nothing: each button hands the field's text (at most 39
// characters, UTF-8 as typed) to the owner's action; an empty field does
// nothing. GUI thread only.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace bv {

class ManiDia : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString&)> registerWord;
        std::function<void(const QString&)> testWord;
        std::function<void(const QString&)> deleteWord;
        std::function<void()> clearAll;
    };

    explicit ManiDia(Actions actions, QWidget* parent = nullptr);

    QLineEdit* wordField() const { return word_; }
    QPushButton* button(const QString& text) const;

private:
    Actions actions_;
    QLineEdit* word_;
};

}  // namespace bv
