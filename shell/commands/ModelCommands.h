#pragma once
// ModelCommands: the two model commands of the grid's menu, without the
// window: "&Recoge como modelo" (read a crossword file as the model) and
// "&Guarda como modelo" (write the document as a crossword file). The main
// frame calls these and repaints; the file choice goes through the Host.
//
// Borrows the document and the Host; owns nothing. A file that cannot be read
// or written is reported by the document's reader or writer; nothing throws.
//
// Threads: works on the objects it is given, on the caller's thread.
#include "documents/Kpoint.h"
#include "platform/Host.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv {

struct ModelCommands {
    static constexpr int kRecogeId = 51682;
    static constexpr int kGuardaId = 51687;
    // The file dialog of crossword files (the model's).
    static constexpr std::string_view kFileFilter = Kpoint::kFilter;
    static constexpr std::string_view kDefaultExtension = Kpoint::kDefaultExt;

    // Warns that a model read outside a rule file brings no route, and on Yes
    // lets the user choose the file and reads it. True when a file was read.
    static bool recogeComoModelo(Kpoint& document, Host& host, const Kpoint::LetterTest& isLetter);
    // Lets the user choose a name (none offered while the document is
    // untitled) and writes the document there. The name written, for the
    // frame's caption; nullopt when cancelled or not written.
    static std::optional<std::string> guardaComoModelo(Kpoint& document, Host& host);
};

}  // namespace bv
