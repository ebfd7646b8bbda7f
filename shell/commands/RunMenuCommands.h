#pragma once
// RunMenuCommands: the parts of the "&Generar" menu that are no run — the
// runs' score floor ("Puntuación mínima de las palabras...") and the message
// after the 500 basic crosswords — and the status text shown while a run
// starts. The runs themselves are started through shell/RunCommands.
//
// Borrows the program's AppState and the Host for the questions and
// messages; owns nothing; nothing throws.
//
// Threads: the caller's thread; the AppState must not be in use by a run.
#include "engine/BasicBatch.h"
#include "platform/Host.h"

#include <string_view>

namespace bv {

class AppState;

struct RunMenuCommands {
    // The status line while a counted run prepares.
    static constexpr std::string_view kRunStatusText = BasicBatch::kRunStatusText;

    // Asks for the score floor (AppState::minScore, saved in the rule file)
    // until it is a whole number from 0 to 100 or the user cancels.
    static void minScore(AppState& app, Host& host);
    // "Los crucigramas básicos están listos" with the save directory.
    static void reportBasicsReady(const AppState& app, Host& host);
};

}  // namespace bv
