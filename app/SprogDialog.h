#pragma once
// Name: Danish "sprog", language.
// SprogDialog: "Cambiar idioma  (Modificar los letras acceptables)" — one
// button per language (Italian shown but disabled), "OK" and "Cancelar".
// A language button closes the dialog with that language chosen; OK and
// Cancelar close it with none. The owner then switches the language.
// GUI thread only.
#include <QDialog>
#include <optional>

class QPushButton;

namespace bv {

class SprogDialog : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        int id;
        const char* label;
        int language;
        bool enabled;
    };
    static const Entry kEntries[10];

    explicit SprogDialog(QWidget* parent = nullptr);

    // The language number of the button pressed; nothing after OK or Cancelar.
    std::optional<int> chosen() const { return chosen_; }
    QPushButton* languageButton(const QString& label) const;

private:
    std::optional<int> chosen_;
};

}  // namespace bv
