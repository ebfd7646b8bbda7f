/*
 * Runs an anagram search into a ".part" file beside the wanted output. keepAnswers then either
 * renames that file over the output or deletes it, so the output changes only after a complete
 * search. searchInto decides whether the search succeeded, and keepAnswers must follow it with
 * that decision. The helpers choose the verb list by a fixed directory order and cut typed text to
 * the search's limits.
 */
#include "shell/commands/AnagramCommands.h"

#include "anagram/Anacon.h"
#include "platform/Cp1252.h"
#include "shell/AppDirectories.h"
#include "shell/AppState.h"
#include "shell/PathName.h"
#include "shell/Settings.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace bv {

AnagramSearch::Result AnagramCommands::search(AnagramSearch& search, Way way, std::string_view text,
                                              std::string_view given, const std::string& listFile) {
    // One empty list serves the Verb and WordFile ways; the other two never touch it.
    Anacon list;
    switch (way) {
    case Way::GivenWords:
        return search.anagramsWithWords(text, given);
    case Way::Verb:
        return search.anagramsWithVerbs(text, list, listFile);
    case Way::WordFile:
        return search.anagramsWithWordFile(text, list, listFile);
    case Way::Standard:
        // Standard falls out of the switch to the text-only search.
        break;
    }
    return search.anagramsOfText(text);
}

std::string AnagramCommands::searchText(const std::string& typed) {
    // Cut to 400 bytes before conversion and 99 after: 150 typed ASCII letters pass the first cut
    // whole and leave 99.
    return Cp1252::fromUtf8(typed.substr(0, 400)).substr(0, 99);
}

std::string AnagramCommands::verbsFile(const AppState& app) {
    const std::string name(AnagramSearch::kVerbsFile);
    // Searched in order: working directory, route directory, then the registry's Skabelon
    // directory when recorded; the first readable candidate wins.
    std::vector<std::string> dirs{AppDirectories::currentDirectory(), app.dirs.route};
    if (auto v = app.registry.value(RegistryRoot::ClassesRoot, kRegSkabelon)) dirs.push_back(PathName::native(*v));
    for (const auto& d : dirs) {
        const std::string c = PathName::join(d, name);
        if (PathName::readable(c)) return c;
    }
    return name;
}

std::string AnagramCommands::outputFile() {
    return AppDirectories::currentDirectory() + "/" + std::string(AnagramSearch::kDefaultOutput);
}

bool AnagramCommands::searchInto(const BogPoint& dictionary, Host& host, const AnagramSettings& settings, Way way,
                                 std::string_view text, std::string_view given, const std::string& listFile,
                                 const std::string& output, const std::atomic<bool>* stop) {
    AnagramSearch s(dictionary, host, settings, partFile(output));
    s.setStopFlag(stop);
    const AnagramSearch::Result r = search(s, way, text, given, listFile);
    // Only an interruption, a missing list file or given words absent from the text count as
    // failure; every other outcome counts as a finished search.
    return !r.interrupted && r.outcome != AnagramSearch::Outcome::NoFile &&
           r.outcome != AnagramSearch::Outcome::GivenNotInText;
}

bool AnagramCommands::keepAnswers(const std::string& output, bool keep) {
    const std::string working = partFile(output);
    std::error_code ec;
    if (keep) {
        // Renaming replaces an existing output file.
        std::filesystem::rename(working, output, ec);
        if (!ec) return true;
    }
    // Reached when keep is false or the rename failed; the remove's error is ignored, so a part
    // file that is already gone is no failure here.
    std::filesystem::remove(working, ec);
    return false;
}

}  // namespace bv
