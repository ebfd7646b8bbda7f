#pragma once
// The forced-word options of `brisvane-cli build`:
//
//   --forced FILE            every crossword holds the words of FILE (one a
//                            line, read as "tvang.txt" is read)
//   --word-file FILE         every crossword holds words drawn at random from
//   --words N                FILE (N of them, 6 by default; a fresh draw
//                            before attempts 1, 6, 11, ...), as "Usar minima"
//   --attempt-returns N      give an attempt up after N timed returns of the
//                            generator (0: never; default never on a terminal,
//                            30 otherwise, so that an unwatched run never
//                            circles for ever inside one attempt)
//
// The build command registers them with addForcedOptions and, when
// ForcedOptions::wanted(), turns its run request into a forced-word run with
// applyForcedOptions.
#include "cli/CliCommands.h"
#include "shell/AppState.h"
#include "shell/RunCommands.h"

#include <string>

namespace bv::cli {

struct ForcedOptions {
    std::string forcedFile;
    std::string wordFile;
    int words = 6;
    int attemptReturns = -1;  // -1: the default for the terminal or not

    bool wanted() const { return !forcedFile.empty() || !wordFile.empty(); }
};

// Registers --forced, --word-file and --words on the build command (after its
// own options: they exclude --keep-letters).
void addForcedOptions(CLI::App& build, ForcedOptions& options);

// The attempt limit of a forced-word run: --max-attempts when given, else none
// on a terminal (the user stops the run) and 1000 otherwise, so that a run whose
// words cannot all be placed ends by itself.
int forcedAttemptLimit(const CLI::App& build, int maxAttempts, bool interactive);

// Makes `request` a forced-word run as the options say: the words of --forced
// (read as "tvang.txt") or drawn from --word-file, which become the AppState's
// forced-word settings; the return budget of --attempt-returns (default: never
// on a terminal, 30 otherwise).
void applyForcedOptions(const ForcedOptions& options, bool interactive, AppState& app, RunRequest& request);

// Explains on stderr why a forced-word run ended early (the build command
// prints the summary and sets the exit code).
void explainForcedEnd(const ForcedOptions& options, const RunOutcome& outcome);

}  // namespace bv::cli
