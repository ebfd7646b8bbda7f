#pragma once
// Name: the original's abbreviation, "Op" + "Dia(log)", of the parameter dialog; OpTransport is its record.
// OpDia: the fuzzy-parameter dialog ("Coloca los parametros Fuzzy") — seven
// fields of at most three digits over the transfer record OpTransport, OK,
// Cancel and the buttons "Guarda", "Recoge" and "Recrear".
//
// The dialog edits only its record. What the three file buttons do belongs to
// its owner, who passes them in as actions: "Guarda" gets the record as the
// fields show it, "Recoge" may answer a new record that the fields then show,
// "Recrear" is only told. GUI thread only.
#include "shell/commands/OpTransport.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace bv {

class OpDia : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Coloca los parametros Fuzzy";

    struct Actions {
        std::function<void(const OpTransport&)> save;
        std::function<std::optional<OpTransport>()> load;
        std::function<void()> recreate;
    };

    OpDia(const OpTransport& record, Actions actions, QWidget* parent = nullptr);

    // The record as the fields hold it now.
    OpTransport record() const;
    QLineEdit* field(int index) const { return fields_[static_cast<size_t>(index)]; }
    QPushButton* button(const QString& text) const;

private:
    void show(const OpTransport& record);

    Actions actions_;
    std::array<QLineEdit*, 7> fields_{};
};

}  // namespace bv
