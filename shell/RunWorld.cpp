/*
 * Moves the run's parts out of the AppState when constructed and back in the destructor, with
 * lent_ marking the lease in between. The rotor and random source are copied in and copied back,
 * so a run's advanced random sequence returns to the AppState. The read-only settings are copied
 * and never written back, and the counters are held by reference.
 */
#include "shell/RunWorld.h"

#include "platform/WorkTickClock.h"
#include "shell/AppState.h"

#include <utility>

namespace bv {

std::unique_ptr<RunWorld> RunWorld::lend(AppState& app) {
    if (app.lent_) return nullptr;
    // Uses new because the constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<RunWorld>(new RunWorld(app));
}

RunWorld::RunWorld(AppState& app)
    : app_(app),
      dictionary_(std::move(app.dictionary)),
      params_(std::move(app.params)),
      searchMode_(app.searchMode),
      minScore_(app.minScore),
      simpleMenu_(app.simpleMenu),
      destination_(app.dirs.destination),
      dictionaryFileName_(app.dictionaryFileName),
      document_(std::move(app.document)),
      route_(std::move(app.route)),
      rotor_(app.rotor),
      random_(app.random),
      clock_(std::move(app.clock)),
      runState_(std::move(app.fillRunState)),
      tvangSettings_(std::move(app.tvangSettings)),
      forcedWords_(std::move(app.forcedWords)),
      counters_(app.counters) {
    // What is left behind is empty, so that nothing reads a stale half.
    app.document = Kpoint();
    app.route = Route();
    // Reset explicitly: an optional that is moved from stays engaged with a moved-from value.
    app.forcedWords.reset();
    app.lent_ = true;
}

RunWorld::~RunWorld() {
    app_.dictionary = std::move(dictionary_);
    app_.params = std::move(params_);
    app_.document = std::move(document_);
    app_.route = std::move(route_);
    // Copies back over whatever was written to the AppState's rotor and random source during the
    // lease.
    app_.rotor = rotor_;
    app_.random = random_;
    app_.clock = std::move(clock_);
    app_.fillRunState = std::move(runState_);
    app_.tvangSettings = std::move(tvangSettings_);
    app_.forcedWords = std::move(forcedWords_);
    app_.lent_ = false;
}

void RunWorld::useSeed(unsigned seed) {
    random_.seed(seed);
    // The old clock is destroyed here; the work clock goes back to the AppState with the rest.
    clock_ = std::make_unique<WorkTickClock>();
}

void RunWorld::startCountedRun(int count) {
    // Writes straight into the AppState's counters, which other threads may read during the run.
    counters_.savedCount = 0;
    counters_.targetCount = count;
}

FillWorld RunWorld::fillWorld(const BogPoint* dictionary) {
    // Every member except the dictionary refers into this RunWorld, so the FillWorld must not
    // outlive it; a score floor's copy replaces only the dictionary.
    return FillWorld{dictionary != nullptr ? *dictionary : *dictionary_,
                     rotor_,
                     route_,
                     params_,
                     random_,
                     *clock_,
                     runState_,
                     counters_,
                     simpleMenu_};
}

}  // namespace bv
