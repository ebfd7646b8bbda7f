#pragma once
// ForcedCommands: "Generar con palabras obligatorias..." without its window —
// what comes before the dialog, the dialog's record as it opens and its OK
// (over TvangDialogRecord, beside it), and the file "tvang.txt" the run reads.
// The run itself is started by the caller (a forced run of shell/RunCommands).
//
// Borrows the program's AppState and the Host for the messages; owns nothing.
// Nothing throws.
//
// Threads: the caller's thread; the AppState must not be in use by a run.
#include "platform/Host.h"
#include "shell/commands/TvangDialogRecord.h"

#include <string>

namespace bv {

class AppState;

struct ForcedCommands {
    // "tvang.txt" of the working directory, which the dialog writes and the run reads.
    static std::string tvangPath();
    // Before the dialog: without a route, "no route" (as a run without one
    // reports it) and false; otherwise the forced-word list of the last run is
    // discarded and true.
    static bool prepare(AppState& app, Host& host);
    // The dialog's record as it opens (openTvangDialog on the program's settings).
    static TvangDialogRecord open(const AppState& app, const std::string& tvangPath);
    // OK (acceptTvangDialog into the program's settings).
    static bool accept(AppState& app, const TvangDialogRecord& record, const std::string& tvangPath, Host& host);
};

}  // namespace bv
