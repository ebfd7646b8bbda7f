#include "shell/RunCommands.h"

#include "dictionary/WordLemmas.h"

#include "documents/KpointModel.h"
#include "engine/BasicBatch.h"
#include "engine/ForcedBatch.h"
#include "engine/Simpelarr.h"
#include "engine/WorkGrid.h"
#include "platform/Priority.h"
#include "shell/RunChecks.h"

#include <chrono>

namespace bv {

namespace {

// The Host of one run: everything goes to the front end's Host and is kept in
// the run's RunProgress as it passes; once the stop flag is set, key polls
// answer Esc (so the generator leaves the attempt at its next check) and
// questions are answered No without being asked.
class RunHost : public Host {
public:
    RunHost(Host& inner, const std::atomic<bool>* stop, RunProgress* progress, int stallSeconds)
        : inner_(inner), stop_(stop), progress_(progress), stallLimit_(stallSeconds) {}

    bool stopped() const { return (stop_ != nullptr && stop_->load()) || stalled_ || repeating_; }
    bool stalled() const { return stalled_; }
    bool repeating() const { return repeating_; }
    // A crossword was saved: the stall clock and the repeat count start again.
    void saved() {
        lastSave_ = std::chrono::steady_clock::now();
        repeats_ = 0;
    }

    void report(std::string_view t, std::string_view c, Icon i) override {
        // A message that comes again and again with nothing saved in between
        // means the run can make no progress (a route that does not fit its
        // model reported once per attempt); it stops the run.
        std::string key = std::string(c) + '\n' + std::string(t);
        if (key == lastReport_) {
            if (++repeats_ >= kRepeatLimit) repeating_ = true;
        } else {
            lastReport_ = std::move(key);
            repeats_ = 1;
        }
        inner_.report(t, c, i);
    }
    bool askYesNo(std::string_view t, std::string_view c, Icon i) override {
        return !stopped() && inner_.askYesNo(t, c, i) && !stopped();
    }
    bool askOkCancel(std::string_view t, std::string_view c, Icon i) override {
        return !stopped() && inner_.askOkCancel(t, c, i) && !stopped();
    }
    std::optional<int> pollKey() override {
        if (stallLimit_ > 0 && std::chrono::steady_clock::now() - lastSave_ > std::chrono::seconds(stallLimit_))
            stalled_ = true;
        if (stopped()) return kKeyEsc;
        return inner_.pollKey();
    }
    std::optional<int> pollAnyKey() override {
        if (stopped()) return kKeyEsc;
        return inner_.pollAnyKey();
    }
    void showProgress(std::string_view s, const std::vector<std::string>& rows) override {
        if (progress_) progress_->setGrid(s, rows);
        inner_.showProgress(s, rows);
    }
    void showCounters(std::string_view c, std::string_view a) override {
        if (progress_) progress_->setCounters(c, a);
        inner_.showCounters(c, a);
    }
    void setStatusText(std::string_view t) override {
        if (progress_) progress_->setStatusBar(t);
        inner_.setStatusText(t);
    }
    std::optional<std::string> inputLine(std::string_view p, std::string_view c, std::string_view i) override {
        if (stopped()) return std::nullopt;
        return inner_.inputLine(p, c, i);
    }
    std::optional<std::string> chooseFile(std::string_view c, std::string_view f, bool s) override {
        if (stopped()) return std::nullopt;
        return inner_.chooseFile(c, f, s);
    }

private:
    Host& inner_;
    const std::atomic<bool>* stop_;
    RunProgress* progress_;
    int stallLimit_;
    std::chrono::steady_clock::time_point lastSave_ = std::chrono::steady_clock::now();
    bool stalled_ = false;
    bool repeating_ = false;
    std::string lastReport_;
    int repeats_ = 0;
};

}  // namespace

bool makeAutoRoute(AppState& app, Host& host) {
    if (app.lent()) return false;
    if (app.document.width() < 1 || app.document.height() < 1 || app.document.width() > Simpelarr::kMaxSide ||
        app.document.height() > Simpelarr::kMaxSide)
        return false;
    Simpelarr work = workGridOf(app.document, &host);
    if (!app.route.autoRoute(work)) return false;
    return app.route.optimiseRoute(workGridOf(app.document, &host));
}

RunOutcome runGeneration(AppState& app, Host& host, const RunRequest& request) {
    const std::unique_ptr<RunWorld> world = RunWorld::lend(app);
    if (!world) {
        RunOutcome out;
        out.end = RunEnd::CannotSucceed;
        out.reason = std::string(kLentText);
        host.report(kLentText, "Generar", Icon::Error);
        return out;
    }
    return runGeneration(*world, host, request);
}

RunOutcome runGeneration(RunWorld& run, Host& host, const RunRequest& request) {
    RunOutcome out;
    RunHost runHost(host, request.stop, request.progress, request.stallSeconds);
    if (request.seed) run.useSeed(*request.seed);
    if (request.kind == RunKind::Counted) {
        run.startCountedRun(request.count);
        if (request.count < 1) {
            out.end = RunEnd::TargetReached;
            return out;
        }
    }
    const std::string saveDir = request.saveDir.empty() ? run.destination() : request.saveDir;
    if (run.route().empty()) {
        runHost.report(BasicBatch::kNoRouteText, BasicBatch::kNoRouteCaption, Icon::Warning);
        return out;
    }
    // A score floor: the run fills from a copy of the dictionary with the words
    // at or above it, so that both searches keep to it.
    const int minScore = request.minScore.value_or(run.minScore());
    std::unique_ptr<BogPoint> floored;
    if (minScore > 0) floored = run.dictionary().atLeast(minScore);
    FillWorld world = run.fillWorld(floored.get());
    // At a floor, no two answers share a lemma: the dictionary file's lemma
    // side file says which words are forms of one. Without one (a dictionary
    // imported without the lexicon, or changed since it was read) the rule
    // is not applied.
    WordLemmas lemmas;
    if (minScore > 0 && !run.dictionaryFileName().empty() &&
        lemmas.read(WordLemmas::fileFor(run.dictionaryFileName()), WordLemmas::checkOf(run.dictionary()),
                    run.dictionary().language(), nullptr) &&
        !lemmas.empty())
        world.lemmas = &lemmas;
    // A forced-word run makes a fresh route for every grid, so the route it
    // finds (perhaps another model's, from the rule file) is not looked at.
    const bool walksCurrentRoute =
        !request.forcedWords && request.search.value_or(run.searchMode()) == SearchMode::Route;
    RunObstacle obstacle = findRunObstacle(run, walksCurrentRoute, floored.get(), minScore);
    // A floor that leaves words of every length may still leave no fill:
    // found here in moments, instead of after the stall limit.
    if (!obstacle && floored && !request.forcedWords && !request.keepLetters)
        obstacle = findFloorObstacle(run.document(), *floored, minScore);
    if (obstacle) {
        // The user is told in the program's language; the reason kept for a
        // terminal is the command line's.
        runHost.report(spanishText(obstacle), "Generar", Icon::Error);
        out.end = RunEnd::CannotSucceed;
        out.reason = englishText(obstacle);
        return out;
    }
    if (request.lowerPriority) lowerPriority(runHost);

    ProgramCounters& counters = run.counters();
    const int attemptsBefore = counters.attemptCount;
    const int savedLimit = request.kind == RunKind::Counted ? request.count : 0;
    auto onSaved = [&](const std::string& path) {
        runHost.saved();
        if (request.progress) request.progress->savedFile(path);
        if (request.onSaved) request.onSaved(path);
    };
    KpointModel model(run.document());
    RunResult res;
    if (request.forcedWords) {
        ForcedBatch batch(world, counters, counters, runHost, run.tvangSettings(), run.forcedWords());
        batch.setClockSeeding(request.clockSeeding && !request.seed);
        batch.setAttemptLimit(request.maxAttempts);
        batch.setSaveLimit(savedLimit);
        batch.setReturnBudget(request.returnBudget);
        batch.setSearchMode(request.search.value_or(run.searchMode()));
        batch.setStopFlag(request.stop);
        batch.setRefuseEmptyCells(true);
        batch.onSaved = onSaved;
        res = batch.runForced(model, saveDir, request.tvangPath);
        out.wordFileCount = run.tvangSettings().wordFileCount;
    } else {
        BasicBatch batch(world, counters, counters, runHost);
        batch.setSearchMode(request.search.value_or(run.searchMode()));
        batch.setAttemptLimit(request.maxAttempts);
        batch.setSaveLimit(savedLimit);
        batch.setStopFlag(request.stop);
        batch.setRefuseEmptyCells(true);  // a crossword with an empty cell is never saved
        batch.onSaved = onSaved;
        res = batch.runGeneration(model, saveDir, request.keepLetters);
    }
    out.end = res.end;
    if (runHost.stalled()) {
        out.end = RunEnd::Stalled;
        out.reason = "no crossword was saved for " + std::to_string(request.stallSeconds) + " seconds";
        if (minScore > 0)
            out.reason += " with the score floor " + std::to_string(minScore) + " (a lower floor may let it fill)";
    } else if (runHost.repeating()) {
        out.end = RunEnd::CannotSucceed;
        out.reason = "the same message came " + std::to_string(kRepeatLimit) + " times in a row with nothing saved";
    }
    out.saved = res.saved;
    out.attempts = counters.attemptCount - attemptsBefore;
    return out;
}

}  // namespace bv
