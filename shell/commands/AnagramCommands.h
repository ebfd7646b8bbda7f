#pragma once
// AnagramCommands: the anagram search ("&Anagrama") without its dialogs — the
// four ways of searching, the text as the search takes it, the verb list and
// the answer file the desktop program uses, and a search that replaces its
// answer file only when it ran to its end. The command line's `anagram` and
// the desktop program call the same search().
//
// Borrows the dictionary and the Host it is given; owns nothing between calls.
// Failures of the search (no list file, given words not in the text) are
// reported by AnagramSearch through the Host; nothing throws.
//
// Threads: a search runs on the caller's thread (the desktop program's job
// thread) and reads the dictionary, which must not change meanwhile; `stop`
// may be set from any thread.
#include "anagram/AnagramSearch.h"
#include "anagram/AnagramSettings.h"
#include "platform/Host.h"

#include <atomic>
#include <string>
#include <string_view>

namespace bv {

class AppState;
class BogPoint;

struct AnagramCommands {
    // The four ways of the anagram dialog.
    enum class Way { Standard, GivenWords, Verb, WordFile };

    static constexpr std::string_view kPrompt = "Escriba las palabras a las cuales Ud. desea encontrarle anagramas";
    static constexpr std::string_view kStandardCaption = "ANAGRAMA";
    static constexpr std::string_view kVerbCaption = "Anagrama con un verbo";

    // One search of `way` on `text` (Windows-1252 bytes): `given` are the given
    // words (GivenWords), `listFile` the verb list (Verb) or word list (WordFile).
    static AnagramSearch::Result search(AnagramSearch& search, Way way, std::string_view text,
                                        std::string_view given, const std::string& listFile);

    // The typed text (UTF-8) as the search takes it: cut to 400 bytes as typed,
    // then to 99 Windows-1252 bytes.
    static std::string searchText(const std::string& typed);
    // "verbs.txt" of the working directory, else of the route directory, else
    // of the installed data; the bare name when none is readable.
    static std::string verbsFile(const AppState& app);
    // The desktop program's answer file: "anagram.txt" in the working directory.
    static std::string outputFile();

    // The whole search for `output`: the answers go to partFile(output); true
    // when the search ran to its end and wrote its answers.
    static bool searchInto(const BogPoint& dictionary, Host& host, const AnagramSettings& settings, Way way,
                           std::string_view text, std::string_view given, const std::string& listFile,
                           const std::string& output, const std::atomic<bool>* stop);
    static std::string partFile(const std::string& output) { return output + ".part"; }
    // After searchInto: with `keep`, the part file replaces `output` (true when
    // it did); otherwise, or when it cannot, the part file is removed and
    // `output` stays as it was.
    static bool keepAnswers(const std::string& output, bool keep);
};

}  // namespace bv
