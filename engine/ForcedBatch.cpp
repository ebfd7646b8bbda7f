/*
 * Runs the forced-word command: runCommand and runForced prepare the forced-word list, then
 * BasicBatch::runLoop repeats makeForced until the run ends. Each attempt places the listed words
 * into a fresh work grid, derives the automatic route from that grid, fills it with a host that
 * can give up after a return budget, and saves it. The borrowed optional list_ is the state shared
 * by runForced, its reload hook and placeForced. seededThisRun_ is cleared at the start of each
 * run so clock seeding happens once per run.
 */
#include "engine/ForcedBatch.h"

#include "engine/Generator.h"
#include "engine/SearchMode.h"
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>

namespace bv {

namespace fs = std::filesystem;

namespace {

// The Host the generator sees during one attempt: everything goes to the real
// Host, except that once the run state counts `budget` more timed returns than at
// the start, key polls answer Esc (and the attempt is marked given up).
class BudgetHost : public Host {
public:
    // start_ takes the run state's return total at construction, so only timed returns made during
    // this one attempt count against the budget.
    BudgetHost(Host& inner, const FillRunState& state, int budget)
        : inner_(inner), state_(state), budget_(budget), start_(state.timedReturnTotal) {}
    bool tripped() const { return tripped_; }

    void report(std::string_view t, std::string_view c, Icon i) override { inner_.report(t, c, i); }
    bool askYesNo(std::string_view t, std::string_view c, Icon i) override { return inner_.askYesNo(t, c, i); }
    bool askOkCancel(std::string_view t, std::string_view c, Icon i) override { return inner_.askOkCancel(t, c, i); }
    // Once tripped, every later poll answers Esc without asking the inner host. For example, with
    // budget 3 and a start total of 10, this begins when the total reaches 13.
    std::optional<int> pollKey() override {
        if (budget_ > 0 && state_.timedReturnTotal - start_ >= budget_) {
            tripped_ = true;
            return kKeyEsc;
        }
        return inner_.pollKey();
    }
    void showProgress(std::string_view s, const std::vector<std::string>& rows) override {
        inner_.showProgress(s, rows);
    }
    void showCounters(std::string_view c, std::string_view a) override { inner_.showCounters(c, a); }
    void setStatusText(std::string_view t) override { inner_.setStatusText(t); }
    std::optional<std::string> inputLine(std::string_view p, std::string_view c, std::string_view i) override {
        return inner_.inputLine(p, c, i);
    }
    std::optional<std::string> chooseFile(std::string_view c, std::string_view f, bool s) override {
        return inner_.chooseFile(c, f, s);
    }

private:
    Host& inner_;
    const FillRunState& state_;
    int budget_;
    int start_;
    bool tripped_ = false;
};

}  // namespace

ForcedBatch::ForcedBatch(const FillWorld& world, RunCounters& counters, BatchState& state, Host& host,
                         TvangSettings& settings, std::optional<Tvang>& list)
    : world_(world),
      counters_(counters),
      state_(state),
      host_(host),
      settings_(settings),
      list_(list),
      batch_(world, counters, state, host) {}

// Beyond one draw's range, the first draw becomes the high bits (shifted by 15) of a combined
// value. For example, n = 40000, hi = 2 and lo = 100 give v = 65636, and 65636 % 40000 = 25636.
int ForcedBatch::drawIndex(int n) {
    if (n <= 0) return 0;
    if (n <= Random::kMax + 1) return world_.random.below(n);
    const long long hi = world_.random.next();
    const long long v = (hi << 15) | world_.random.next();
    return static_cast<int>(v % n);
}

// The word is rewritten in place. On false it is left partly converted, and both callers then drop
// it.
bool ForcedBatch::spellWord(std::string& word) const {
    const Language& language = world_.dictionary.language();
    for (char& c : word) {
        const unsigned char code = language.codeOf(static_cast<unsigned char>(c));
        if (code == 0) return false;
        c = language.externalOf(code);
    }
    return true;
}

// A model side outside 1..kMaxSide gives no fitting words before any work grid is built.
std::vector<std::string> ForcedBatch::keepFitting(const ModelGrid& doc, std::vector<std::string> words) {
    if (doc.width() < 1 || doc.height() < 1 || doc.width() > Simpelarr::kMaxSide ||
        doc.height() > Simpelarr::kMaxSide)
        return {};
    // The work grid is built only to learn which slot lengths exist. lengths[len] marks each one.
    Simpelarr grid = batch_.workGrid(doc, false);
    grid.deriveSlots();
    bool lengths[EtOrd::kMaxLen + 1] = {};
    for (const EtOrd& s : grid.slots())
        if (s.len >= 0 && s.len <= EtOrd::kMaxLen) lengths[s.len] = true;
    std::erase_if(words, [&](const std::string& w) {
        return !Tvang::fitsAnEntry(w) || !lengths[w.size()];
    });
    return words;
}

bool ForcedBatch::loadFromWordFile(Tvang& list, const ModelGrid& doc, const std::string& path) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) return false;
    std::vector<std::string> words = Tvang::wordLines(std::move(bytes));
    // A word that stands twice in the file is one word: drawing it twice would
    // give fewer different forced words than asked for.
    std::set<std::string> seen;
    // Spelling runs before the duplicate check, so two file spellings with the same external form
    // count as one word.
    std::erase_if(words, [&](std::string& w) { return !spellWord(w) || !seen.insert(w).second; });
    words = keepFitting(doc, std::move(words));
    if (words.empty()) return false;
    if (clockSeeding_ && !seededThisRun_) {
        world_.random.seedFromClock();
        seededThisRun_ = true;
    }
    const int available = static_cast<int>(words.size());
    // The lowered count is written back into the shared settings, so later reloads and the dialog
    // see it too.
    if (available < settings_.wordFileCount) settings_.wordFileCount = available;
    // A list holds 100 entries; a larger setting draws a full list.
    const int wanted = std::min(settings_.wordFileCount, Tvang::kEntries);
    std::vector<bool> chosen(words.size(), false);
    // Repeated indices are drawn again. The loop ends because wanted never exceeds available, the
    // number of distinct words.
    for (int drawn = 0; drawn < wanted;) {
        const int i = drawIndex(available);
        if (chosen[static_cast<std::size_t>(i)]) continue;
        chosen[static_cast<std::size_t>(i)] = true;
        list.add(words[static_cast<std::size_t>(i)]);
        ++drawn;
    }
    return true;
}

bool ForcedBatch::placeForced(Simpelarr& grid, int i) {
    if (!list_) return true;
    for (; i < list_->count(); ++i) {
        const EtOrd& word = list_->entry(i);
        // Slots are derived again for each word because the previous placement changed the letters
        // of the slots that cross it.
        grid.deriveSlots();
        EtOrd* fitting[kMaxCandidateSlots];
        int n = 0;
        for (EtOrd& s : grid.slots()) {
            if (n == kMaxCandidateSlots) break;
            if (s.len != word.len) continue;
            bool fits = true;
            for (int c = 0; c < s.len && fits; ++c)
                fits = s.letters[c] == BLANK || s.letters[c] == word.letters[c];
            if (fits) fitting[n++] = &s;
        }
        if (n == 0) return false;
        // With a single candidate no random draw is used, so the Random sequence moves only when
        // there is a real choice.
        EtOrd* slot = n == 1 ? fitting[0] : fitting[world_.random.below(n)];
        slot->setWord(word.word());
        // setWord fills only the slot record; placeWord writes its letters into the grid's cells.
        grid.placeWord(*slot);
    }
    return true;
}

int ForcedBatch::makeForced(ModelGrid& doc) {
    if (!batch_.startAttempt(doc)) return Generator::kRefused;
    Simpelarr grid = batch_.workGrid(doc, false);
    // The attempt is counted only after startAttempt accepts the model.
    ++counters_.attemptCount;
    // A model with a run no slot can hold is refused (and reported) once, instead
    // of failing every placement silently.
    if (!grid.checkRuns()) return Generator::kRefused;

    bool placed = false;
    for (int t = 0; t < kPlacementTries && !placed; ++t) {
        // Each try starts from the untouched empty grid, so the words placed by a failed greedy
        // try are discarded.
        Simpelarr copy(grid);
        if (placeForced(copy, 0)) {
            grid = copy;
            placed = true;
        }
    }
    if (!placed) return kNotPlaced;
    host_.showProgress(kStartStatus, grid.rowTexts());

    {
        // autoRoute gets a throwaway copy: only the route it sets is kept, and the grid to be
        // filled is not given to it.
        Simpelarr copy(grid);
        world_.route.autoRoute(copy);
    }

    Generator generator(world_);
    batch_.showAttemptStart(generator.countersLine());
    // The budget host is installed only with a budget. The grid gets the real host back right
    // after the fill and before any return.
    BudgetHost budgetHost(host_, world_.runState, returnBudget_);
    if (returnBudget_ > 0) grid.setHost(&budgetHost);
    int r = fillGrid(world_, grid, false, batch_.searchMode());
    grid.setHost(&host_);
    // When the budget tripped, a result below Generator::kUserLimit becomes kGivenUp, a failed
    // attempt, so the run goes on instead of ending.
    if (budgetHost.tripped() && r < Generator::kUserLimit) r = kGivenUp;
    if (r <= 0) return r;
    // The letters reach doc only after a successful save, so a failed save leaves the model as it
    // was.
    if (!batch_.save(doc, grid)) return BasicBatch::kNotSaved;
    BasicBatch::copyLetters(grid, doc);
    return r;
}

bool ForcedBatch::checkRoute() {
    if (!world_.route.empty()) return true;
    host_.report(BasicBatch::kNoRouteText, BasicBatch::kNoRouteCaption, Icon::Warning);
    return false;
}

ForcedBatch::RunResult ForcedBatch::runCommand(ModelGrid& doc, const std::string& saveDir,
                                               const std::string& tvangPath,
                                               const std::function<bool()>& showDialog) {
    RunResult res;
    // The list is discarded even when the dialog is then cancelled.
    if (!checkRoute()) return res;
    list_.reset();
    if (!showDialog || !showDialog()) {
        res.end = RunEnd::Cancelled;
        return res;
    }
    return runForced(doc, saveDir, tvangPath);
}

ForcedBatch::RunResult ForcedBatch::runForced(ModelGrid& doc, const std::string& saveDir,
                                              const std::string& tvangPath) {
    RunResult res;
    // The route is checked again because runForced can also be called without runCommand.
    if (!checkRoute()) return res;
    list_.reset();
    if (!settings_.useWordFile) {
        list_.emplace();
        // An unreadable "tvang.txt" would make every placement fail for ever;
        // the run ends with the report instead.
        if (!list_->readTvangFile(tvangPath, host_)) {
            res.end = RunEnd::NoTvangFile;
            return res;
        }
        // Words of the list that spell are kept in their external form. The refused ones are
        // gathered into one report, one per line.
        Tvang spelled;
        std::string refused;
        for (int i = 0; i < list_->count(); ++i) {
            std::string w(list_->word(i));
            if (spellWord(w)) spelled.add(w);
            else refused += "\n" + std::string(list_->word(i));
        }
        if (!refused.empty())
            host_.report(std::string(kNotSpelledText) + Cp1252::toUtf8(refused), Tvang::kTooLongCaption,
                         Icon::Warning);
        *list_ = spelled;
    }
    std::error_code ec;
    // The word-file path is made absolute once per run, so a later change of the current directory
    // does not move it. On an error the path is empty and the reload ends the run with NoWordFile.
    const std::string wordFile =
        settings_.wordFilePath.empty() ? std::string() : fs::absolute(settings_.wordFilePath, ec).string();
    seededThisRun_ = false;

    // k counts attempts since the last draw. Starting at 0, the hook draws before attempt 1 and
    // again after every fifth attempt, resetting k each time.
    int k = 0;
    batch_.onSaved = onSaved;
    return batch_.runLoop(
        saveDir, [&] { ++k; return makeForced(doc); },
        [&]() -> std::optional<RunEnd> {
            if (!settings_.useWordFile || k % kReloadEvery != 0) return std::nullopt;
            list_.reset();
            list_.emplace();
            // Every reload replaces the whole list with a fresh draw, so no words from the
            // previous draw are kept.
            if (!loadFromWordFile(*list_, doc, wordFile)) return RunEnd::NoWordFile;
            k = 0;
            return std::nullopt;
        });
}

}  // namespace bv
