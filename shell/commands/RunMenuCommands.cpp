/*
 * Handles the generate menu's score question and its completion message. minScore keeps asking
 * until the score parses or the user cancels; reportBasicsReady names the destination directory.
 */
#include "shell/commands/RunMenuCommands.h"

#include "dictionary/WordScores.h"
#include "shell/AppState.h"

#include <optional>
#include <string>

namespace bv {

void RunMenuCommands::minScore(AppState& app, Host& host) {
    std::string entry = std::to_string(app.minScore);
    // Each pass offers the last text typed, so a rejected entry can be edited rather than retyped.
    for (;;) {
        const auto typed = host.inputLine(
            "Puntuación mínima de las palabras que se colocan (0 a 100; 0: todas las palabras)\n"
            "50: solo palabras que conoce cualquier aficionado (publicables); "
            "por debajo de 30: nombres propios, abreviaturas y rarezas",
            "Puntuación mínima", entry);
        // Cancelling leaves app.minScore as it was.
        if (!typed) return;
        entry = *typed;
        // Only a value accepted by parseScore is stored; otherwise the error appears and the
        // question repeats.
        if (const std::optional<int> floor = WordScores::parseScore(entry)) {
            app.minScore = *floor;
            return;
        }
        host.report("El valor de Puntuación mínima debe ser entre 0 y 100", "Ha sido dado un valor erróneo",
                    Icon::Error);
    }
}

void RunMenuCommands::reportBasicsReady(const AppState& app, Host& host) {
    std::string text = "Los crucigramas básicos están listos\n" + app.dirs.destination;
    host.report(text, "Los crucigramas están listos", Icon::Information);
}

}  // namespace bv
