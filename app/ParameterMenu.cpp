/*
 * Runs the parameter dialog in a loop: each pass builds a new OpDia from the latest record, and an
 * OK whose texts setFromTexts refuses reopens the dialog with the user's texts kept. Load and save
 * forward to ParameterCommands.
 */
#include "app/ParameterMenu.h"

#include "app/MainFrame.h"
#include "app/OpDia.h"
#include "platform/qt/QtHost.h"
#include "shell/AppState.h"
#include "shell/commands/ParameterCommands.h"

namespace bv {

ParameterMenu::ParameterMenu(MainFrame& frame) : frame_(frame) {}

AppState& ParameterMenu::app() { return frame_.app(); }
QtHost& ParameterMenu::host() { return frame_.host(); }

void ParameterMenu::edit() {
    // Cancel brings back every value from before the dialog, also after an
    // OK that was refused half-way, without checking them again.
    const FuzzyParametre before = app().params;
    OpTransport record = ParameterCommands::makeTransport(before);
    OpDia::Actions actions;
    // The actions capture this, not a dialog, so they stay valid for every dialog of the loop;
    // Guarda stores the fields' texts, not the applied params.
    actions.save = [this](const OpTransport& r) { ParameterCommands::saveFromDialog(app(), r, host()); };
    actions.load = [this] { return ParameterCommands::loadIntoDialog(app(), host()); };
    actions.recreate = [this] { ParameterCommands::recreate(app(), host()); };
    for (;;) {
        // A fresh dialog is built on each pass; it starts from record, which holds the texts of
        // the refused OK.
        OpDia dialog(record, actions, &frame_);
        if (dialog.exec() != QDialog::Accepted) {
            app().params = before;
            return;
        }
        record = dialog.record();
        if (ParameterCommands::setFromTexts(app().params, record, host())) return;
    }
}

void ParameterMenu::load() { ParameterCommands::load(app(), host()); }
void ParameterMenu::save() { ParameterCommands::save(app(), host()); }

}  // namespace bv
