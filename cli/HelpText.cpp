/*
 * Adds a help footer with usage examples to the top-level command and to each listed subcommand.
 * The examples come from a fixed table keyed by subcommand path. addHelpText walks each path down
 * from the root app and sets that entry's text as the footer of the command it reaches. An entry
 * whose path names a command that is not registered is skipped without a message. For this reason
 * the function has to run after every subcommand has been added. Commands absent from the table
 * keep whatever footer they already had.
 */
#include "cli/HelpText.h"

#include <string>
#include <vector>

namespace bv::cli {

namespace {

// Pairs a subcommand path with its footer text. An empty path stands for the top-level app itself.
struct Examples {
    std::vector<std::string> path;  // subcommand names from the top
    // A string literal with static storage, so the pointer stays valid for the life of the
    // program.
    const char* text;
};

// Each entry is resolved from the root on its own, so the table's order does not matter. A
// two-name path such as {"route", "auto"} reaches its command only when "route" has an "auto"
// subcommand.
const Examples kExamples[] = {
    {{},
     "Examples:\n"
     "  brisvane-cli build data/model1.skb -n 3          three crosswords from a shipped model\n"
     "  brisvane-cli dict import /usr/share/dict/spanish --language 9 -o spanish.dic\n"
     "  brisvane-cli dict grep spanish.dic 'c.s.'         words that fit a pattern\n"
     "  brisvane-cli anagram --dic spanish.dic roma       anagrams, written to anagram.txt\n"
     "Run any subcommand with --help for its options and examples.\n"
     "Exit status: 0 success, 1 failure, 2 usage error, 130 interrupted.\n"
     "Environment: BRISVANE_LANGUAGE (default language of the dict and anagram commands),\n"
     "  BRISVANE_SETTINGS (the settings file, default ./W5E.ini), BRISVANE_REGISTRY (the user's\n"
     "  registry store, default ~/.config/brisvane/registry.ini), BRISVANE_SYSTEM_REGISTRY (the\n"
     "  installation's defaults, default <program dir>/../share/brisvane/registry.ini)."},
    {{"build"},
     "Examples:\n"
     "  brisvane-cli build data/model1.skb -n 3\n"
     "  brisvane-cli build model.skb -n 100 --jobs 4 --seed 7 --out crosswords\n"
     "  brisvane-cli build model.skb --print --max-attempts 5000\n"
     "  brisvane-cli build model.skb -n 5 --forced words.txt\n"
     "Each saved crossword's path is printed on stdout. Keys at a terminal: Esc stops, a digit\n"
     "throws away the last words. A run that saves nothing for --stall-seconds stops with a message."},
    {{"show"},
     "Examples:\n"
     "  brisvane-cli show crucigramas/x10_000.010\n"
     "  brisvane-cli show data/model1.ktd"},
    {{"model"},
     "Examples:\n"
     "  brisvane-cli model grid.txt                        writes grid.ktd and grid.vej beside grid.txt\n"
     "  brisvane-cli model grid.txt --skb grid.skb --dic spanish.dic   and a rule file to build from\n"
     "  brisvane-cli model grid.txt --ktd m.ktd --vej m.vej"},
    {{"route", "auto"}, "Example:\n  brisvane-cli route auto --grid grid.txt -o grid.vej"},
    {{"route", "show"}, "Example:\n  brisvane-cli route show data/model1.vej"},
    {{"dict", "import"},
     "Examples:\n"
     "  brisvane-cli dict import /usr/share/dict/ngerman --language 2 -o german.dic\n"
     "  brisvane-cli dict import mine.txt --rules model.skb     the language of the rule file"},
    {{"dict", "info"}, "Example:\n  brisvane-cli dict info spanish.dic"},
    {{"dict", "grep"},
     "Examples:\n"
     "  brisvane-cli dict grep spanish.dic 'c.s.'\n"
     "  brisvane-cli dict grep danish.dic '.æ..' --language 0\n"
     "Exit status 1 when no word fits."},
    {{"dict", "has"}, "Example:\n  brisvane-cli dict has spanish.dic casa árbol"},
    {{"dict", "add"}, "Example:\n  brisvane-cli dict add spanish.dic extra.txt --in-place"},
    {{"dict", "subtract"}, "Example:\n  brisvane-cli dict subtract spanish.dic bad-words.txt -o clean.dic"},
    {{"dict", "join"}, "Example:\n  brisvane-cli dict join spanish.dic common.txt -o common.dic"},
    {{"dict", "new-word"}, "Example:\n  brisvane-cli dict new-word danish.dic smørrebrød --language 0 --in-place"},
    {{"dict", "remove-word"}, "Example:\n  brisvane-cli dict remove-word spanish.dic casa -o smaller.dic"},
    {{"dict", "new"}, "Example:\n  brisvane-cli dict new --capacity 110000 -o empty.dic"},
    {{"anagram"},
     "Examples:\n"
     "  brisvane-cli anagram --dic spanish.dic roma\n"
     "  brisvane-cli anagram --dic spanish.dic --words 2 -o - 'jose luis'\n"
     "  brisvane-cli anagram --dic spanish.dic --verbs=data/verbs.txt amorosa"},
};

}  // namespace

// Call once all subcommands exist. An entry for a command added later is dropped without notice.
void addHelpText(CLI::App& app) {
    for (const Examples& e : kExamples) {
        CLI::App* cmd = &app;
        for (const std::string& name : e.path) {
            // CLI11's get_subcommand by name throws OptionNotFound when the command has no such
            // subcommand.
            try {
                cmd = cmd->get_subcommand(name);
            } catch (const CLI::OptionNotFound&) {
                // Drops the whole entry rather than putting the text on the nearest parent that
                // was found.
                cmd = nullptr;
                break;
            }
        }
        // Setting the footer replaces any footer the command already had.
        if (cmd) cmd->footer(e.text);
    }
}

}  // namespace bv::cli
