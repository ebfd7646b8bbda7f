#pragma once
// ParameterCommands: the menu "&Parámetros" without its window — the
// parameter dialog's check of its transfer record (OpTransport), its three
// buttons ("Guarda", "Recoge", "Recrear"), and the two file commands of the menu.
// The desktop program's OpDia shows the record; everything the record means for
// the program's FuzzyParametre is decided here.
//
// The commands borrow the program's AppState and the Host for the file choice
// and the messages; nothing throws and nothing is owned. A parameter file that
// cannot be read is reported by FuzzyParametre::readParameters; one that cannot
// be written is not reported (as the program always did).
//
// Threads: the caller's thread; the AppState must not be in use by a run.
#include "engine/FuzzyParametre.h"
#include "platform/Host.h"
#include "shell/commands/OpTransport.h"

#include <optional>

namespace bv {

class AppState;

struct ParameterCommands {
    // The current values as decimal texts.
    static OpTransport makeTransport(const FuzzyParametre& params);
    // Converts the texts in dialog order (leading blanks skipped, conversion stops
    // at the first non-digit, no digits give 0), storing each value; at the first
    // value outside its range, reports "El valor de %s debe ser entre %d y %d" /
    // "Ha sido dado un valor erróneo" and answers false. The values before it and
    // the invalid one itself keep their new values.
    static bool setFromTexts(FuzzyParametre& params, const OpTransport& texts, Host& host);

    // "Recoge los Parámetros": a chosen file is read and becomes the
    // parameter file's name; cancelled, nothing changes.
    static void load(AppState& app, Host& host);
    // "Guarde los Parámetros": the current values pass the dialog's check, then
    // go to a chosen file.
    static void save(AppState& app, Host& host);

    // The dialog's "Guarda": the record's values are taken (checked), then
    // written to a chosen file.
    static void saveFromDialog(AppState& app, const OpTransport& record, Host& host);
    // The dialog's "Recoge": a chosen file is read; the record of the values
    // then held, or nullopt when the choice was cancelled.
    static std::optional<OpTransport> loadIntoDialog(AppState& app, Host& host);
    // The dialog's "Recrear": the values of the parameter file read last.
    static void recreate(AppState& app, Host& host);
};

}  // namespace bv
