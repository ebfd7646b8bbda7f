#pragma once
// RunCommands: the one entry point of every generation run. The command line's
// `build` and the desktop program's menu commands and guides describe the run in
// a RunRequest and call runGeneration; neither touches the application state's
// counters, clock or batches by hand.
//
// What a run borrows from the AppState (dictionary, route, parameters, random
// source, clock, run state, the simple-menu flag, the document, the
// forced-word settings and list) it takes as a RunWorld (RunWorld.h): lent
// when the run starts and given back when it ends, so that nobody else holds
// them meanwhile; it sees the dictionary, the parameters and the settings as
// const. Between runs any of them may be replaced (a new dictionary, another
// clock). The counters stay the AppState's (atomic).
//
// Failures are reported through the Host as the batch commands do (no route,
// an unusable save directory, an unreadable "tvang.txt", ...) and show in
// RunOutcome::end; nothing throws.
//
// Before the first attempt the run makes sure it can succeed at all
// (whyRunCannotSucceed): a model, dictionary or route that can give no whole
// crossword ends it at once with RunEnd::CannotSucceed and the reason, instead
// of spinning for ever or saving crosswords with empty cells. The same message
// reported kRepeatLimit times with no crossword saved in between ends it the
// same way.
//
// A score floor (RunRequest::minScore, else the rule file's) makes the run
// fill from a copy of the dictionary with only the words scored at or above it
// (made when the run starts, some 45 ms for the Spanish dictionary, and dropped
// when it ends), so that both searches keep to it; the check above then also
// names a slot length the floor leaves without words. At a floor, no two
// answers of a crossword share a lemma (TAPA and TAPAR), as the dictionary
// file's lemma side file tells (dictionary/WordLemmas.h; none: no such rule).
//
// Threads: a run may go on any one thread (a desktop program's worker), with a
// RunWorld lent on the thread that owns the AppState. While it lasts, another
// thread may read the AppState's counters (atomic) and the request's
// RunProgress, and set the request's stop flag. The Host given is called on the
// run's thread only.
#include "engine/BatchRun.h"
#include "shell/AppState.h"
#include "shell/RunProgress.h"
#include "shell/RunWorld.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace bv {

enum class RunKind {
    // savedCount starts again at 0 and the run ends once `count` crosswords are
    // saved (the simple menu's runs, the model guide, the command line).
    Counted,
    // The complex menu's generation commands: the run goes on until the user
    // stops it, or, with the simple menu on, until savedCount reaches targetCount.
    OpenEnded,
};

struct RunRequest {
    RunKind kind = RunKind::Counted;
    int count = 1;             // Counted: crosswords to save; below 1 builds nothing
    bool keepLetters = false;  // keep the document's letters, no seed letters
    std::string saveDir;       // empty: the destination directory

    // Forced words ("Generar con palabras obligatorias..."): the run takes the
    // forced-word settings it was lent (RunWorld::tvangSettings); the words come
    // from `tvangPath` ("tvang.txt") unless the settings say to draw them from
    // their word file.
    bool forcedWords = false;
    std::string tvangPath;
    // Word-file draws seed the random source from the clock at the first draw of
    // a run (the program's way); a front end that seeded it itself turns it off.
    bool clockSeeding = true;
    // Forced words: give an attempt up after this many timed returns (0: never).
    int returnBudget = 0;

    // Given: the random source takes this seed and returns are timed by work done
    // (WorkTickClock), so the same seed gives the same crosswords; no clock seeding.
    std::optional<unsigned> seed;
    int maxAttempts = 0;         // at most this many attempts (0: no limit)
    // The run ends (RunEnd::Stalled) when no crossword was saved for this many
    // seconds; meant for runs nobody watches (0: no limit).
    int stallSeconds = 0;
    // The search that fills the grids; none given: the rule file's (RunWorld::searchMode).
    std::optional<SearchMode> search;
    // Score floor: no word scored below it is placed (forced words and the
    // model's letters excepted); none given: the rule file's (RunWorld::minScore).
    std::optional<int> minScore;
    bool lowerPriority = false;  // lower the calling thread's priority first

    // Set from another thread to stop the run: an attempt in progress ends at the
    // generator's next key poll, as Esc would, and no question is asked. Null: none.
    const std::atomic<bool>* stop = nullptr;
    // Receives what the run shows, for another thread (null: none).
    RunProgress* progress = nullptr;
    // After every saved crossword, with its full path (on the run's thread).
    std::function<void(const std::string&)> onSaved;
};

struct RunOutcome {
    RunEnd end = RunEnd::NoRoute;
    // CannotSucceed and Stalled: why, in English (also reported through the Host).
    std::string reason;
    int saved = 0;     // crosswords this run saved
    int attempts = 0;  // fill attempts this run made
    // Forced words from a word file: the number drawn, lowered when fewer of the
    // file's words fit the model than asked for.
    int wordFileCount = 0;
};

// Identical messages in a row, with nothing saved between, that end a run.
inline constexpr int kRepeatLimit = 100;

// One generation run (see RunRequest) on the parts lent in `world`.
RunOutcome runGeneration(RunWorld& world, Host& host, const RunRequest& request);
// The same on one thread: lends the AppState's parts for the run and gives them
// back when it ends. When they are lent already (another run holds them), the
// run cannot succeed: RunEnd::CannotSucceed with kLentText, reported.
RunOutcome runGeneration(AppState& app, Host& host, const RunRequest& request);
inline constexpr std::string_view kLentText = "another run holds the dictionary, route and model";

// "&Ruta Automática": a fresh route for the document (work grid of its clue
// cells), optimised. False when the document gives no route, or while a run
// holds the route (AppState::lent).
bool makeAutoRoute(AppState& app, Host& host);

}  // namespace bv
