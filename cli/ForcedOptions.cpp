/*
 * Holds the forced-word options of the build command: CLI11 fills a caller-owned ForcedOptions
 * through addForcedOptions, and the other functions later read that same struct.
 * forcedAttemptLimit picks the attempt cap. applyForcedOptions then writes the forced-word
 * settings into the AppState and the RunRequest. After the run, explainForcedEnd reads the
 * RunOutcome to print the reason the run ended early. addForcedOptions must run after
 * --keep-letters is registered, or that exclusion is silently not set up.
 */
#include "cli/ForcedOptions.h"

#include "engine/Tvang.h"
#include "engine/TvangSettings.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace bv::cli {

namespace fs = std::filesystem;

namespace {
// Cap on attempts used only when --max-attempts is absent and the run is not at a terminal.
constexpr int kUnattendedAttemptLimit = 1000;
// Return budget used only when --attempt-returns keeps its -1 default and the run is not at a
// terminal.
constexpr int kUnattendedReturnBudget = 30;
}

void addForcedOptions(CLI::App& build, ForcedOptions& options) {
    auto* forced = build.add_option("--forced", options.forcedFile,
                                    "Every crossword must hold the words of FILE (one word a line)")
                       ->check(CLI::ExistingFile)
                       ->group("Forced words");
    auto* wordFile = build.add_option("--word-file", options.wordFile,
                                      "Every crossword must hold words drawn at random from FILE "
                                      "(drawn again every fifth attempt)")
                         ->check(CLI::ExistingFile)
                         ->group("Forced words");
    // needs(wordFile) makes CLI11 reject --words given without --word-file, and the range check
    // keeps the count within 0 and Tvang::kEntries.
    build.add_option("--words", options.words, "How many words --word-file draws (default 6)")
        ->check(CLI::Range(0, Tvang::kEntries))
        ->needs(wordFile)
        ->group("Forced words");
    build.add_option("--attempt-returns", options.attemptReturns,
                     "Give up a forced-word attempt after N timed returns of the search, as Esc would "
                     "(0: never; default: never on a terminal, 30 otherwise)")
        ->check(CLI::NonNegativeNumber)
        ->group("Forced words");
    // The two sources are mutually exclusive, so applyForcedOptions never has to choose between a
    // --forced file and a --word-file.
    forced->excludes(wordFile);
    // Forced words always go into an empty grid.
    if (CLI::Option* keep = build.get_option_no_throw("--keep-letters")) {
        forced->excludes(keep);
        wordFile->excludes(keep);
    }
}

int forcedAttemptLimit(const CLI::App& build, int maxAttempts, bool interactive) {
    // An explicit --max-attempts wins even at a terminal. Without it, a terminal run gets 0 and an
    // unattended run gets 1000.
    if (build.count("--max-attempts") > 0) return maxAttempts;
    return interactive ? 0 : kUnattendedAttemptLimit;
}

void applyForcedOptions(const ForcedOptions& options, bool interactive, AppState& app, RunRequest& request) {
    TvangSettings settings;
    std::error_code ec;
    request.forcedWords = true;
    // With no --forced, the word-file branch runs. Errors from fs::absolute go into ec and are not
    // checked here.
    if (!options.forcedFile.empty()) {
        settings.useWordFile = false;
        request.tvangPath = fs::absolute(options.forcedFile, ec).string();
    } else {
        settings.useWordFile = true;
        settings.wordFileCount = options.words;
        settings.wordFilePath = fs::absolute(options.wordFile, ec).string();
    }
    // The whole TvangSettings is replaced, so any other field set earlier goes back to its
    // default.
    app.tvangSettings = settings;
    // For example, the -1 default at a terminal gives 0 and unattended gives 30. An explicit 0
    // stays 0 either way.
    request.returnBudget = options.attemptReturns >= 0 ? options.attemptReturns
                           : interactive               ? 0
                                                       : kUnattendedReturnBudget;
}

void explainForcedEnd(const ForcedOptions& options, const RunOutcome& outcome) {
    // Reported only after at least one attempt, when fewer words were drawn than --words asked for
    // (say 4 of 6).
    if (!options.wordFile.empty() && outcome.attempts > 0 && outcome.wordFileCount < options.words)
        std::fprintf(stderr, "brisvane-cli: only %d word(s) of %s fit the model's slots\n", outcome.wordFileCount,
                     options.wordFile.c_str());
    // Every other end kind prints nothing here.
    switch (outcome.end) {
        case RunEnd::AttemptLimit:
            std::fprintf(stderr, "brisvane-cli: gave up after %d attempt(s) (--max-attempts)\n", outcome.attempts);
            break;
        case RunEnd::NoWordFile:
            std::fprintf(stderr, "brisvane-cli: no word of %s fits a slot of the model (or it cannot be read)\n",
                         options.wordFile.c_str());
            break;
        default:
            break;
    }
}

}  // namespace bv::cli
