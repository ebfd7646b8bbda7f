// The complete search: what it fills (every slot a dictionary word, no word
// twice, clue cells and given letters kept, the same crossword for the same
// seed), a dense grid the route search cannot fill, how it ends on grids that
// cannot be filled, and how Esc and the digit keys reach it. The properties
// shared with the route search run on both modes.
#include "engine/CompleteSearch.h"

#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/Rotor.h"
#include "dictionary/WordFiles.h"
#include "engine/BasicBatch.h"
#include "engine/BitKernels.h"
#include "engine/Generator.h"
#include "engine/GridPicture.h"
#include "engine/SearchMode.h"
#include "platform/ScriptedHost.h"
#include "platform/WorkTickClock.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TestWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bv {
namespace {

using bvtest::repeatedWords;
using bvtest::wordCounts;

// A dense grid of our own: every cell crossed both ways, runs up to 7 letters.
const std::vector<std::string> kDense12 = {
    ".......#....", ".......#....", ".......#....", "........#...", ".....#...#..", "....#.....##",
    "##.....#....", "..#...#.....", "...#........", "....#.......", "....#.......", "....#.......",
};

// Three stacked nine-letter slots over a lattice of short downs.
const std::vector<std::string> kStacked9 = {
    ".........#", ".........#", ".........#", ".#.#.#.#.#", "...#...#..",
    ".#.#.#.#.#", "#.........", "#.........", "#.........", "..#...#...",
};

// Long slots crossing long slots at every other letter: two stacks of three
// eight-letter across slots over eight-letter downs (bench/peers/grids/cross/cross8).
const std::vector<std::string> kCross8 = {
    "#########", "#........", "#........", "#........", "#.#.#.#.#",
    "#.#.#.#.#", "#........", "#........", "#........",
};

// Everything a fill needs, around a dictionary of the test's choice.
struct World {
    ScriptedHost host;
    Language language;
    std::unique_ptr<BogPoint> dict;
    Rotor rotor;
    Route route;
    FuzzyParametre params;
    Random random{1};
    WorkTickClock clock;
    FillRunState state;
    RunCounters counters;
    bool simpleMenu = false;
    std::unique_ptr<FillWorld> world;

    explicit World(int languageNumber) {
        language.setLanguage(languageNumber, host);
        dict = std::make_unique<BogPoint>(BogPoint::kStartSize, language, host);
        world = std::make_unique<FillWorld>(
            FillWorld{*dict, rotor, route, params, random, clock, state, counters, simpleMenu});
    }
    void addWords(const std::string& words) {
        std::istringstream in{words};
        for (std::string w; in >> w;) ASSERT_TRUE(dict->addWord(w)) << w;
    }
    Simpelarr grid(const std::vector<std::string>& rows) {
        Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), &host);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) {
                const char ch = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (ch != '.') g.put(ch == '#' ? BLOCK : ch, x, y);
            }
        return g;
    }
    // The route a counted run builds.
    void routeFor(const Simpelarr& empty) {
        Simpelarr work(empty);
        ASSERT_TRUE(route.autoRoute(work));
        ASSERT_TRUE(route.optimiseRoute(Simpelarr(empty)));
    }
    // Attempts until one fills (as the batch loops go on), at most `attempts`.
    int fill(Simpelarr& grid, const Simpelarr& start, bool seeded, SearchMode mode, int attempts = 50) {
        int r = 0;
        for (int i = 0; i < attempts; ++i) {
            grid = start;
            grid.deriveSlots();
            r = fillGrid(*world, grid, seeded, mode);
            if (r > 0 || r < Generator::kUserLimit) break;
        }
        return r;
    }
};

// The imported Spanish dictionary, shared by the tests that use it (loading it
// takes a while); null when the build has not imported it.
World* spanish() {
    static std::unique_ptr<World> w = [] {
        const std::string path = std::string(BV_BINARY_DIR) + "/dic/spanish.dic";
        if (!std::filesystem::exists(path)) return std::unique_ptr<World>();
        auto world = std::make_unique<World>(Language::kSpanish);
        LoadSummary summary;
        summary.quiet = true;
        if (!loadWordFile(*world->dict, path, &summary)) return std::unique_ptr<World>();
        world->params.readParameters(std::string(BV_SOURCE_DIR) + "/data/Default.par", world->host);
        return world;
    }();
    return w.get();
}

std::vector<std::string> modelRows(int model) {
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/data/grids/model" + std::to_string(model) + ".txt");
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) rows.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    return rows;
}

// Every slot of two or more cells a word of the dictionary, none twice, every
// cell filled, clue cells where the picture has them and the given letters kept.
void expectSound(const Simpelarr& grid, const Simpelarr& start, BogPoint& dict, const std::string& what) {
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            const char before = start.get(x, y);
            if (before == BLANK)
                EXPECT_NE(grid.get(x, y), BLANK) << what << " empty cell " << x << "," << y;
            else
                EXPECT_EQ(grid.get(x, y), before) << what << " cell " << x << "," << y;
        }
    const std::map<std::string, int> counts = wordCounts(grid);
    EXPECT_FALSE(counts.empty()) << what;
    for (const auto& [word, n] : counts) EXPECT_TRUE(dict.hasWord(word)) << what << ": " << word;
    EXPECT_EQ(repeatedWords(grid), "") << what;
}

// ------------------------------------------------------------ both modes

struct ModeCase {
    const char* name;
    SearchMode mode;
    int model;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class BothModes : public ::testing::TestWithParam<ModeCase> {};

// Three seeds on a shipped model: sound crosswords, the same seed gives the same
// crossword, and the seeds do not all give the same one.
TEST_P(BothModes, FillsSoundlyAndRepeatsBySeed) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const ModeCase& c = GetParam();
    const Simpelarr start = w->grid(modelRows(c.model));
    w->route.discard();
    w->routeFor(start);
    std::map<std::uint32_t, std::vector<std::string>> first;
    for (int pass = 0; pass < 2; ++pass)
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            w->random.seed(seed);
            w->state = FillRunState{};
            Simpelarr grid = start;
            ASSERT_EQ(w->fill(grid, start, true, c.mode), 1) << c.name << " seed " << seed;
            if (pass == 0) {
                expectSound(grid, start, *w->dict, std::string(c.name) + " seed " + std::to_string(seed));
                first[seed] = grid.rowTexts();
            } else {
                EXPECT_EQ(grid.rowTexts(), first[seed]) << c.name << " seed " << seed;
            }
        }
    EXPECT_FALSE(first[1] == first[2] && first[2] == first[3]) << c.name;
}

// Letters given in the model (here: a whole word and a few single letters taken
// from an earlier fill, so that a fill exists) stay exactly where they are.
TEST_P(BothModes, KeepsGivenLetters) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const ModeCase& c = GetParam();
    const Simpelarr empty = w->grid(modelRows(c.model));
    w->random.seed(7);
    Simpelarr donor = empty;
    ASSERT_EQ(w->fill(donor, empty, true, SearchMode::Complete), 1);

    Simpelarr start = empty;
    start.deriveSlots();
    const EtOrd& longest = *std::max_element(start.slots().begin(), start.slots().end(),
                                             [](const EtOrd& a, const EtOrd& b) { return a.len < b.len; });
    for (int i = 0; i < longest.len; ++i) {
        const int x = longest.ret == kAcross ? longest.x + i : longest.x;
        const int y = longest.ret == kAcross ? longest.y : longest.y + i;
        start.put(donor.get(x, y), x, y);
    }
    for (int k = 0; k < 4; ++k) {
        const int x = (3 * k + 1) % start.width(), y = (5 * k + 2) % start.height();
        if (start.get(x, y) == BLANK) start.put(donor.get(x, y), x, y);
    }
    w->route.discard();
    w->routeFor(empty);
    w->random.seed(11);
    Simpelarr grid = start;
    ASSERT_EQ(w->fill(grid, start, false, c.mode), 1) << c.name;
    expectSound(grid, start, *w->dict, c.name);
}

INSTANTIATE_TEST_SUITE_P(Models, BothModes,
                         ::testing::Values(ModeCase{"RouteModel1", SearchMode::Route, 1},
                                           ModeCase{"CompleteModel1", SearchMode::Complete, 1},
                                           ModeCase{"RouteModel5", SearchMode::Route, 5},
                                           ModeCase{"CompleteModel3", SearchMode::Complete, 3},
                                           ModeCase{"CompleteModel6", SearchMode::Complete, 6}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ------------------------------------------------------------ complete search

// A dense grid: the route search, whose look-ahead sees one crossing deep, gives
// up every attempt; the complete search fills it on its first.
TEST(CompleteSearch, FillsADenseGridTheRouteSearchCannot) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const Simpelarr start = w->grid(kDense12);
    w->route.discard();
    w->routeFor(start);
    w->random.seed(1);
    w->state = FillRunState{};
    Simpelarr grid = start;
    EXPECT_LE(w->fill(grid, start, true, SearchMode::Route, 2), 0);

    for (std::uint32_t seed : {1u, 2u}) {
        w->random.seed(seed);
        CompleteSearch search(*w->world);
        grid = start;
        ASSERT_EQ(search.runFill(grid, true), 1) << "seed " << seed;
        expectSound(grid, start, *w->dict, "dense seed " + std::to_string(seed));
    }
}

// A run that reaches its work limit is a failed attempt (0), not a refusal, and
// leaves the grid as it was.
TEST(CompleteSearch, WorkLimitEndsTheAttempt) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const Simpelarr start = w->grid(kDense12);
    int failedAttempts = 0;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        w->random.seed(seed);
        CompleteSearch search(*w->world);
        search.setWorkLimit(1);
        Simpelarr grid = start;
        const int r = search.runFill(grid, true);
        EXPECT_TRUE(r == 0 || r == 1) << r;
        if (r == 0) {
            ++failedAttempts;
            EXPECT_EQ(grid.rowTexts(), start.rowTexts());
            EXPECT_LE(search.stats().failures, 2);
        }
    }
    EXPECT_GT(failedAttempts, 0);
}

// Domains: at every consistent point of the search (after a placement and its
// propagation, after a refuted word left its domain, after each undo and
// restart) every slot's word count, block range and the letters the search
// reads at each position (through its residues) equal a recount of its words.
// Random word orders (seeds) and restarts (small budgets) give the placements
// and undos.
struct AuditCase {
    const char* name;
    std::vector<std::string> rows;  // empty: the fixture is the rows of a model
    int model;
    std::int64_t workLimit;
};
void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

class DomainAudit : public ::testing::TestWithParam<AuditCase> {};

TEST_P(DomainAudit, AgreesWithARecountThroughPlacementsAndUndos) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const AuditCase& c = GetParam();
    const Simpelarr start = w->grid(c.rows.empty() ? modelRows(c.model) : c.rows);
    std::int64_t undone = 0, restarts = 0;
    // Seeds under which every case takes words back (model 3 mostly fills
    // without a failure).
    for (std::uint32_t seed : {4u, 5u, 6u}) {
        w->random.seed(seed);
        CompleteSearch search(*w->world);
        search.setAudit(true);
        search.setWorkLimit(c.workLimit);
        Simpelarr grid = start;
        const int r = search.runFill(grid, true);
        EXPECT_TRUE(r == 0 || r == 1) << c.name << " seed " << seed << ": " << r;
        EXPECT_EQ(search.auditFailure(), "") << c.name << " seed " << seed;
        EXPECT_GT(search.audits(), search.stats().nodes) << c.name;
        undone += search.stats().failures;
        restarts += search.stats().restarts;
        if (r == 1) expectSound(grid, start, *w->dict, c.name);
    }
    EXPECT_GT(undone, 0) << c.name << ": no word was ever taken back";
    // After a restart candidates are weighed by their crossings (read only).
    if (c.workLimit > CompleteSearch::kFirstBudget) {
        EXPECT_GT(restarts, 0) << c.name << ": no restart";
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, DomainAudit,
                         ::testing::Values(AuditCase{"Dense12", kDense12, 0, 300},
                                           AuditCase{"StackedLong", kStacked9, 0, 40},
                                           AuditCase{"CrossingLong", kCross8, 0, 400},
                                           AuditCase{"Model3", {}, 3, 40}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The baseline build of the bit loops and the one for newer processors give
// the same crossword, word for word and node for node, for every seed.
TEST(CompleteSearch, BaselineAndNewerInstructionsGiveTheSameCrosswords) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    if (!cpuHasNewerLevel()) GTEST_SKIP() << "this processor runs the baseline build only";
    for (const std::vector<std::string>& rows : {kDense12, kStacked9, kCross8, modelRows(6)})
        for (std::uint32_t seed : {1u, 2u}) {
            std::vector<std::string> filled[2];
            std::int64_t nodes[2] = {0, 0};
            for (int level = 0; level < 2; ++level) {
                forceBitKernels(level == 0 ? CpuLevel::Baseline : CpuLevel::Newer);
                EXPECT_EQ(bitKernels().level, level == 0 ? CpuLevel::Baseline : CpuLevel::Newer);
                w->random.seed(seed);
                CompleteSearch search(*w->world);
                const Simpelarr start = w->grid(rows);
                Simpelarr grid = start;
                ASSERT_EQ(search.runFill(grid, true), 1) << "seed " << seed;
                filled[level] = grid.rowTexts();
                nodes[level] = search.stats().nodes;
            }
            EXPECT_EQ(filled[0], filled[1]) << "seed " << seed;
            EXPECT_EQ(nodes[0], nodes[1]) << "seed " << seed;
        }
    forceBitKernels(CpuLevel::Newer);
}

// The choice of the next slot, on small tables: a slot with one word left goes
// first; else the smallest count for its failure weight, so that a failure
// (one more on a slot's weight) changes the order; after the first restart
// (`longFirst`) the weight counts times the length, so a long slot goes before
// a short one of a like ratio.
TEST(CompleteSearch, ChoiceOfTheNextSlotLearnsFromFailures) {
    struct Case {
        const char* name;
        std::vector<int> count, assigned;
        std::vector<std::uint8_t> given;
        std::vector<std::int64_t> weight;
        std::vector<int> length;
        bool longFirst;
        int expected;
    };
    const Case cases[] = {
        {"smallest domain", {900, 300, 500}, {-1, -1, -1}, {0, 0, 0}, {1, 1, 1}, {3, 9, 9}, false, 1},
        {"placed and given slots are passed over", {900, 300, 500}, {-1, 7, -1}, {0, 0, 1}, {1, 1, 1}, {3, 9, 9}, false, 0},
        {"one word left goes first", {900, 300, 1}, {-1, -1, -1}, {0, 0, 0}, {1, 1, 1}, {3, 9, 9}, false, 2},
        {"a failure on the first slot turns the order", {400, 300, 500}, {-1, -1, -1}, {0, 0, 0}, {2, 1, 1}, {3, 9, 9}, false, 0},
        {"before it, the smaller domain", {400, 300, 500}, {-1, -1, -1}, {0, 0, 0}, {1, 1, 1}, {3, 9, 9}, false, 1},
        {"a tie keeps the first", {300, 300}, {-1, -1}, {0, 0}, {1, 1}, {3, 9}, false, 0},
        {"after a restart the long slot goes first", {300, 600}, {-1, -1}, {0, 0}, {1, 1}, {3, 9}, true, 1},
        {"but not one far larger", {300, 6000}, {-1, -1}, {0, 0}, {1, 1}, {3, 9}, true, 0},
        {"weights and lengths together", {600, 600, 800}, {-1, -1, -1}, {0, 0, 0}, {4, 1, 2}, {3, 9, 9}, true, 2},
        {"the same without the lengths", {600, 600, 800}, {-1, -1, -1}, {0, 0, 0}, {4, 1, 2}, {3, 9, 9}, false, 0},
        {"nothing left", {1, 1}, {3, 4}, {0, 0}, {1, 1}, {3, 9}, true, -1},
    };
    for (const Case& c : cases) {
        const CompleteSearch::SlotTable t{c.count, c.assigned, c.given, c.weight, c.length};
        EXPECT_EQ(CompleteSearch::chooseSlot(t, c.longFirst), c.expected) << c.name;
    }
}

// A grid of long slots crossing long slots at every other letter fills through
// restarts, soundly, and the same seed gives the same crossword.
TEST(CompleteSearch, FillsLongSlotsCrossingLongSlotsThroughRestarts) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    const Simpelarr start = w->grid(kCross8);
    int restarts = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::vector<std::string> filled[2];
        for (int run = 0; run < 2; ++run) {
            w->random.seed(seed);
            CompleteSearch search(*w->world);
            Simpelarr grid = start;
            ASSERT_EQ(search.runFill(grid, true), 1) << "seed " << seed;
            expectSound(grid, start, *w->dict, "seed " + std::to_string(seed));
            filled[run] = grid.rowTexts();
            if (run == 0) restarts += search.stats().restarts;
        }
        EXPECT_EQ(filled[0], filled[1]) << "seed " << seed;
    }
    EXPECT_GT(restarts, 0) << "no seed restarted: the fixture no longer reaches the order after a restart";
}

// The kernels themselves on random bitsets: both builds give the same sets and
// answers, and those match a plain reading of the bits.
TEST(BitKernels, BothBuildsAgreeWithAPlainReading) {
    const BitKernels& base = bitKernelsFor(CpuLevel::Baseline);
    const BitKernels& newer = bitKernelsFor(CpuLevel::Newer);
    if (newer.level != CpuLevel::Newer) GTEST_SKIP() << "this processor runs the baseline build only";
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state;
    };
    constexpr int kBlocks = 77;  // more than one chunk of 32 blocks
    auto bit = [](const std::vector<std::uint64_t>& v, int i) { return (v[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1; };
    for (int round = 0; round < 60; ++round) {
        std::vector<std::uint64_t> d(kBlocks), sets0(kBlocks), sets1(kBlocks);
        for (int i = 0; i < kBlocks; ++i) {
            d[static_cast<std::size_t>(i)] = next() & next();
            sets0[static_cast<std::size_t>(i)] = round % 3 == 0 ? 0 : next() & next() & next();
            sets1[static_cast<std::size_t>(i)] = next() & next();
        }
        if (round % 5 == 0) sets0[static_cast<std::size_t>(kBlocks - 3)] = 1;  // one common word near the end
        const std::uint64_t* sets[2] = {sets0.data(), sets1.data()};
        const int lo = static_cast<int>(next() % 5), hi = kBlocks - static_cast<int>(next() % 5);
        // Keep the words of one set, drop those of either set, keep those of either.
        const int mode = round % 3;
        const bool keep = mode != 1;
        const int n = mode == 0 ? 1 : 2;
        int all = 0, stay = 0, first = -1, common = 0;
        std::vector<std::uint64_t> expected = d;
        for (int i = lo * 64; i < hi * 64; ++i) {
            if (!bit(d, i)) continue;
            ++all;
            if (first < 0 && bit(sets0, i)) first = i / 64;
            if (bit(sets0, i)) ++common;
            const bool either = (bit(sets0, i) | (n == 2 ? bit(sets1, i) : 0)) != 0;
            const bool kept = keep ? either : !either;
            if (kept) ++stay;
            else expected[static_cast<std::size_t>(i / 64)] &= ~(std::uint64_t{1} << (i % 64));
        }
        for (const BitKernels* k : {&base, &newer}) {
            EXPECT_EQ(k->count(d.data(), lo, hi), all);
            EXPECT_EQ(k->firstCommon(d.data(), sets0.data(), lo, hi), first);
            EXPECT_EQ(k->countCommon(d.data(), sets0.data(), lo, hi), common);
            std::vector<std::uint64_t> kept = d;
            EXPECT_EQ(k->keep(kept.data(), lo, hi, sets, n, keep), stay);
            EXPECT_EQ(kept, expected);
        }
    }
}

struct UnfillableCase {
    const char* name;
    std::vector<std::string> rows;
    const char* words;
    const char* reasonPart;
};
void PrintTo(const UnfillableCase& c, std::ostream* os) { *os << c.name; }

class Unfillable : public ::testing::TestWithParam<UnfillableCase> {};

// Grids that cannot be filled end at once with a report of why (kRefused, so the
// batch loops ask the user instead of trying again) and the grid as it was.
TEST_P(Unfillable, EndsWithTheReason) {
    const UnfillableCase& c = GetParam();
    World w(Language::kEnglish);
    w.addWords(c.words);
    const Simpelarr start = w.grid(c.rows);
    Simpelarr grid = start;
    CompleteSearch search(*w.world);
    EXPECT_EQ(search.runFill(grid, false), Generator::kRefused);
    EXPECT_EQ(grid.rowTexts(), start.rowTexts());
    ASSERT_EQ(w.host.reports().size(), 1u);
    EXPECT_EQ(w.host.reports()[0].caption, "Generar");
    EXPECT_NE(w.host.reports()[0].text.find(c.reasonPart), std::string::npos) << w.host.reports()[0].text;
    EXPECT_EQ(search.reason(), w.host.reports()[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, Unfillable,
    ::testing::Values(
        // No four-letter word begins with QZ.
        UnfillableCase{"GivenLettersNoWordFits", {"QZ..", "####"}, testwords::kFour, "(1,1) horizontal"},
        // A 2x2 square needs four different words; AB and BA are all there is
        // (each fill repeats one), so only trying everything shows it.
        UnfillableCase{"EveryFillRepeatsAWord", {"..", ".."}, "AB BA", "todas las posibilidades"},
        // 26 cells: longer than any word.
        UnfillableCase{"SlotLongerThanAnyWord", {"..........................", "#........................."},
                       "AB BA", "26 casillas"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The search reads the dictionary as it is now: words added after a search
// are used by the next one, and removed words no longer are.
TEST(CompleteSearch, SeesTheDictionaryAsEdited) {
    World w(Language::kEnglish);
    w.addWords("AB BA");
    const Simpelarr start = w.grid({"..", ".."});
    const auto search = [&] {
        Simpelarr grid = start;
        CompleteSearch s(*w.world);
        const int r = s.runFill(grid, false);
        return std::make_pair(r, grid);
    };
    // Each fill of AB and BA repeats a word.
    EXPECT_EQ(search().first, Generator::kRefused);

    // AB over CD gives AC and BD down: four different words.
    w.addWords("CD AC BD");
    const auto [filled, grid] = search();
    EXPECT_GT(filled, 0);
    expectSound(grid, start, *w.dict, "after adding");

    w.dict->removeWord("CD");
    EXPECT_EQ(search().first, Generator::kRefused);
}

// A slot completed before the search is kept as written (it need not be a word
// of the dictionary), and no other slot may take its word.
TEST(CompleteSearch, CompleteGivenSlotsStayAndAreNotRepeated) {
    World w(Language::kEnglish);
    w.addWords("CAT DOG");
    const Simpelarr start = w.grid({"CAT", "###", "...", "###", "XQZ"});
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        w.random.seed(seed);
        Simpelarr grid = start;
        CompleteSearch search(*w.world);
        ASSERT_EQ(search.runFill(grid, false), 1);
        EXPECT_EQ(grid.rowTexts(), (std::vector<std::string>{"CAT", "###", "DOG", "###", "XQZ"}));
    }
    EXPECT_TRUE(w.host.messages.empty());
}

// A document made of a grid picture's rows.
class PictureDoc : public ModelGrid {
public:
    explicit PictureDoc(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    int width() const override { return static_cast<int>(rows_[0].size()); }
    int height() const override { return static_cast<int>(rows_.size()); }
    bool isClue(int col, int row) const override { return at(col, row) == '#'; }
    char letterOf(int col, int row) const override { return at(col, row) == '.' ? ' ' : (isClue(col, row) ? 0 : at(col, row)); }
    void setLetter(int col, int row, char c) override {
        rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = c;
    }

private:
    char at(int col, int row) const { return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]; }
    std::vector<std::string> rows_;
};

struct KeyCase {
    const char* name;
    int key;
    int expected;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

// The first key check comes after 128 words tried: Esc ends the run there (the
// grid as it was), a digit key takes words back and the search goes on, any
// other key is dropped.
TEST_P(Keys, AreAnsweredAtTheFirstCheck) {
    const KeyCase& c = GetParam();
    World w(Language::kEnglish);
    w.addWords(testwords::kThree);
    // 200 independent three-letter slots: at least 200 words to place.
    std::vector<std::string> rows;
    for (int y = 0; y < 40; ++y) rows.push_back(y % 2 == 0 ? std::string(40, '#') : std::string("...#...#...#...#...#...#...#...#...#...#"));
    const Simpelarr start = w.grid(rows);
    w.host.keys.push_back(c.key);
    Simpelarr grid = start;
    CompleteSearch search(*w.world);
    EXPECT_EQ(search.runFill(grid, false), c.expected);
    EXPECT_GE(w.host.pollCalls, 1);
    if (c.expected == Generator::kInterrupted) {
        EXPECT_EQ(w.host.pollCalls, 1);
        EXPECT_LE(search.stats().nodes, static_cast<std::int64_t>(CompleteSearch::kCheckEvery));
        EXPECT_EQ(grid.rowTexts(), start.rowTexts());
    } else {
        expectSound(grid, start, *w.dict, c.name);
    }
    EXPECT_GE(w.host.progressCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Keys,
                         ::testing::Values(KeyCase{"Esc", kKeyEsc, Generator::kInterrupted},
                                           KeyCase{"Digit", '2', 1}, KeyCase{"OtherKey", 'x', 1}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The batch in complete mode writes the same basic crossword file a route run
// writes: its name, its size line and one row per line.
TEST(CompleteSearch, BatchSavesTheUsualBasicCrossword) {
    World* w = spanish();
    if (w == nullptr) GTEST_SKIP() << "no imported Spanish dictionary";
    bvtest::TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    const std::vector<std::string> rows = modelRows(5);
    PictureDoc doc(rows);
    w->route.discard();
    w->routeFor(w->grid(rows));
    BatchState batchState;
    RunCounters counters;
    BasicBatch batch(*w->world, counters, batchState, w->host);
    batch.setSearchMode(SearchMode::Complete);
    w->random.seed(3);
    const int r = batch.makeBasic(doc);
    std::filesystem::current_path(old);
    ASSERT_EQ(r, 1);
    const std::string name = std::filesystem::path(batchState.lastBasicPath).filename().string();
    EXPECT_EQ(name.substr(0, 4), "x13_");
    ASSERT_TRUE(std::filesystem::exists(dir.path / name)) << name;
    std::ifstream in(dir.path / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.substr(0, text.find("\r\n")), std::to_string(doc.width()) + "\t" + std::to_string(doc.height()));
    EXPECT_EQ(counters.savedCount, 1);
}

}  // namespace
}  // namespace bv
