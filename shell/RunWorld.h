#pragma once
// RunWorld: what one generation run borrows from the AppState, lent to the run
// for its whole length and given back when it ends.
//
// RunWorld::lend takes the parts out of the AppState by moving them (no copy,
// no new dictionary) and marks the AppState lent; destroying the RunWorld moves
// them back and ends the lease, however the run ended (an early return, a
// refusal, a stop). So the run works on objects nobody else holds, and what it
// changed (the document's letters, the route's visits, the random sequence,
// a lowered word-file count) is the AppState's again afterwards, as if the run
// had worked on the AppState itself.
//
// What the run may only read it sees as const: the dictionary (and through it
// the language), the fuzzy parameters, the rule file's search and score floor,
// the simple-menu flag and the destination directory. What it changes it holds
// alone: the document, the route, the rotor, the random source, the tick clock,
// the generator's state between runs, the forced-word settings and list. The
// counters stay the AppState's: they are atomic and another thread reads them
// while the run goes on (the batch state beside them is the run's until it ends).
//
// While the lease is out AppState::lent() is true, the AppState's lent fields
// are empty (its dictionary is null, its document the empty grid, its route
// without stops) and what would replace or reseed them refuses, answering
// false and changing nothing: replaceDictionary, setClock, useSeed, seedRandom,
// seedFromClock, makeAutoRoute, loadRuleFile, openRuleFile; a second lend
// answers null. The desktop program's commands that change these parts are
// disabled during a run as well; the lease is the backstop behind them. A
// field written directly meanwhile is overwritten when the parts come back.
//
// Ownership: the RunWorld owns the lent parts until it gives them back; the
// AppState (and the Host its dictionary keeps) must outlive it. Neither copied
// nor moved: the FillWorld it hands out refers into it.
//
// Threads: lend and destroy it on the thread that owns the AppState; in
// between the run may use it on any one thread (a desktop program's worker).
#include "dictionary/BogPoint.h"
#include "dictionary/Rotor.h"
#include "documents/Kpoint.h"
#include "engine/FillRunState.h"
#include "engine/FillWorld.h"
#include "engine/FuzzyParametre.h"
#include "engine/Route.h"
#include "engine/SearchMode.h"
#include "engine/Tvang.h"
#include "engine/TvangSettings.h"
#include "platform/Random.h"
#include "platform/TickClock.h"
#include "shell/ProgramCounters.h"

#include <memory>
#include <optional>
#include <string>

namespace bv {

class AppState;

class RunWorld {
public:
    // Takes the run's parts out of `app`; null (and `app` untouched) when
    // they are already lent to another run.
    static std::unique_ptr<RunWorld> lend(AppState& app);
    // Gives everything back to the AppState and ends the lease.
    ~RunWorld();
    RunWorld(const RunWorld&) = delete;
    RunWorld& operator=(const RunWorld&) = delete;

    // Read only during the run.
    const BogPoint& dictionary() const { return *dictionary_; }
    const FuzzyParametre& params() const { return params_; }
    SearchMode searchMode() const { return searchMode_; }
    int minScore() const { return minScore_; }
    bool simpleMenu() const { return simpleMenu_; }
    const std::string& destination() const { return destination_; }
    // The file the dictionary was read from (empty when none was).
    const std::string& dictionaryFileName() const { return dictionaryFileName_; }

    // The run's own until it ends.
    Kpoint& document() { return document_; }
    const Kpoint& document() const { return document_; }
    Route& route() { return route_; }
    const Route& route() const { return route_; }
    Random& random() { return random_; }
    TvangSettings& tvangSettings() { return tvangSettings_; }
    std::optional<Tvang>& forcedWords() { return forcedWords_; }
    // The AppState's counters (atomic: readable elsewhere during the run).
    ProgramCounters& counters() { return counters_; }

    // A given seed promises the same crosswords: the random source takes it and
    // returns are timed by the work done (WorkTickClock) from now on, also after
    // the run (the clock is given back with the rest).
    void useSeed(unsigned seed);
    // The start of a counted run: savedCount 0, the run stops at `count`.
    void startCountedRun(int count);

    // The objects the engine fills with, borrowed from this RunWorld; with
    // `dictionary` given, that one instead of the lent one (a score floor's
    // copy, which must outlive the FillWorld).
    FillWorld fillWorld(const BogPoint* dictionary = nullptr);

private:
    explicit RunWorld(AppState& app);

    AppState& app_;
    std::unique_ptr<BogPoint> dictionary_;
    FuzzyParametre params_;
    SearchMode searchMode_;
    int minScore_;
    bool simpleMenu_;
    std::string destination_;
    std::string dictionaryFileName_;

    Kpoint document_;
    Route route_;
    Rotor rotor_;
    Random random_;
    std::unique_ptr<TickClock> clock_;
    FillRunState runState_;
    TvangSettings tvangSettings_;
    std::optional<Tvang> forcedWords_;
    ProgramCounters& counters_;
};

}  // namespace bv
