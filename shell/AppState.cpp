/*
 * Builds the one program state and guards the members that replace or reseed the parts a run
 * borrows. The constructor opens the registry and settings at their default paths when none is
 * given, then reads the directories through them. Each mutator below checks lent_ first and
 * answers false, changing nothing, while a RunWorld holds the parts.
 */
#include "shell/AppState.h"

#include "platform/WorkTickClock.h"

namespace bv {

namespace {
// An empty start directory means the current one, both for finding the default settings file and
// for making the read directories absolute.
std::string orCurrent(const std::string& dir) { return dir.empty() ? AppDirectories::currentDirectory() : dir; }
}  // namespace

// Members are built in declaration order: recentFiles reads the profile of the already opened
// settings, and the dictionary is made after `language`, which it borrows.
AppState::AppState(Host& host, const Paths& paths)
    : registry(paths.registryPath.empty() ? RegistryStore::defaultPath() : paths.registryPath),
      settings(paths.settingsPath.empty() ? Settings::defaultPath(orCurrent(paths.startDir)) : paths.settingsPath),
      recentFiles(settings.profile()),
      dictionary(std::make_unique<BogPoint>(BogPoint::kStartSize, language, host)),
      clock(std::make_unique<SteadyTickClock>()),
      host_(&host) {
    dirs = AppDirectories::read(settings, registry, host, orCurrent(paths.startDir));
    random.seedFromClock();
}

bool AppState::replaceDictionary(std::int64_t n) {
    if (lent_) return false;
    dictionary.reset();  // the old one goes first, as its memory is large
    dictionary = std::make_unique<BogPoint>(n, language, *host_);
    return true;
}

bool AppState::useSeed(unsigned seed) {
    if (lent_) return false;
    random.seed(seed);
    // Besides the seed, the clock becomes a WorkTickClock, whereas seedRandom leaves the clock as
    // it is.
    clock = std::make_unique<WorkTickClock>();
    return true;
}

bool AppState::seedFromClock() {
    if (lent_) return false;
    random.seedFromClock();
    return true;
}

bool AppState::seedRandom(unsigned seed) {
    if (lent_) return false;
    random.seed(seed);
    return true;
}

bool AppState::setClock(std::unique_ptr<TickClock> c) {
    if (lent_ || !c) return false;
    clock = std::move(c);
    return true;
}

bool AppState::setDestinationDirectory(std::string_view text) {
    // The text is stored and written to the settings as typed, without being made absolute or
    // checked for existence.
    if (text.size() < 2) return false;
    dirs.destination = std::string(text);
    settings.set(Settings::kGemmested, text);
    return true;
}

bool AppState::askDestinationDirectory() {
    auto answer = host_->inputLine(
        "Informa dónde (Disco y directorio) tienen que guardarse los crucigramas ya terminados.", "Adonde",
        dirs.destination);
    // A cancelled dialog gives no answer and short-circuits to false, so nothing changes.
    return answer && setDestinationDirectory(*answer);
}

}  // namespace bv
