// Scores in the fills: the complete search prefers higher-scored words, and
// gives exactly today's crosswords when every word has the same score; the
// route search gives the same crosswords whether the dictionary holds scores
// or not (no floor).
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/Rotor.h"
#include "dictionary/WordFiles.h"
#include "engine/BasicBatch.h"
#include "engine/Generator.h"
#include "engine/SearchMode.h"
#include "platform/ScriptedHost.h"
#include "platform/WorkTickClock.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bv {
namespace {

// The imported Spanish dictionary, its scores as given or changed by the test.
struct ScoredWorld {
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
    // Built in load, after the dictionary, because FillWorld holds a reference to it. No lemma
    // table is given here.
    std::unique_ptr<FillWorld> world;

    // Returns false, and the tests then skip, when the dictionary has not been imported or fails
    // to load.
    bool load() {
        const std::string path = std::string(BV_BINARY_DIR) + "/dic/spanish.dic";
        if (!std::filesystem::exists(path)) return false;
        language.setLanguage(Language::kSpanish, host);
        dict = std::make_unique<BogPoint>(BogPoint::kStartSize, language, host);
        LoadSummary summary;
        summary.quiet = true;
        if (!loadWordFile(*dict, path, &summary)) return false;
        params.readParameters(std::string(BV_SOURCE_DIR) + "/data/Default.par", host);
        world = std::make_unique<FillWorld>(
            FillWorld{*dict, rotor, route, params, random, clock, state, counters, simpleMenu});
        return true;
    }
    // Every word the score `score` (-1: no scores at all).
    void scoreAll(int score) {
        dict->scores().clear();
        if (score < 0) return;
        for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
            for (int c = 0; c < 32; ++c)
                dict->ordstribe(len).walkList(0, c, [&](const char* codes) {
                    dict->scores().set(std::string_view(codes, static_cast<std::size_t>(len)), score);
                    return true;
                });
    }
    Simpelarr model(int number) {
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/data/grids/model" + std::to_string(number) + ".txt");
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) rows.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
        Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), &host);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') g.put(BLOCK, x, y);
        return g;
    }
    // The crossword of one seed (empty rows when no attempt filled).
    std::vector<std::string> fill(const Simpelarr& start, std::uint32_t seed, SearchMode mode) {
        random.seed(seed);
        state = FillRunState{};
        // Up to 50 attempts. A positive result returns the rows at once, a result below kUserLimit
        // gives up, and other results try again.
        for (int i = 0; i < 50; ++i) {
            Simpelarr grid = start;
            grid.deriveSlots();
            const int r = fillGrid(*world, grid, true, mode);
            if (r > 0) return grid.rowTexts();
            if (r < Generator::kUserLimit) break;
        }
        return {};
    }
    // Every occurrence of a word counts, so the mean is weighted by how often each word stands in
    // the grid. For example, a 90-word twice and a 10-word once give (180 + 10) / 3, about 63.3. A
    // grid with no words gives 0.
    double meanScore(const std::vector<std::string>& rows) {
        Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), nullptr);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) g.put(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], x, y);
        double sum = 0;
        int n = 0;
        for (const auto& [word, count] : bvtest::wordCounts(g)) {
            char codes[64];
            const int len = language.toCodesQuiet(word, codes, sizeof codes);
            sum += count * dict->scoreOfCodes(std::string_view(codes, static_cast<std::size_t>(len)));
            n += count;
        }
        return n == 0 ? 0 : sum / n;
    }
};

TEST(ScoredFill, TheCompleteSearchPrefersHigherScoredWords) {
    ScoredWorld w;
    if (!w.load()) GTEST_SKIP() << "no imported Spanish dictionary";
    // A score of our own, unrelated to the words' quality: one word in three
    // scores 90, the others 10. The dictionary's mean is then about 37.
    int n = 0;
    double dictionarySum = 0;
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
        for (int c = 0; c < 32; ++c)
            w.dict->ordstribe(len).walkList(0, c, [&](const char* codes) {
                const int score = ++n % 3 == 0 ? 90 : 10;
                w.dict->scores().set(std::string_view(codes, static_cast<std::size_t>(len)), score);
                dictionarySum += score;
                return true;
            });
    const double dictionaryMean = dictionarySum / n;
    const Simpelarr start = w.model(1);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<std::string> rows = w.fill(start, seed, SearchMode::Complete);
        ASSERT_FALSE(rows.empty()) << "seed " << seed;
        // With the mean near 36.7 the bar is about 56.7. As the mean is 10 + 80p for a share p of
        // 90-words, more than about 59 percent of the answers must score 90, against one in three
        // in the dictionary.
        EXPECT_GT(w.meanScore(rows), dictionaryMean + 20) << "seed " << seed;
        EXPECT_EQ(w.fill(start, seed, SearchMode::Complete), rows) << "a seed repeats, seed " << seed;
    }
    // Seeds 1 and 2 must give different crosswords, so the repeat check above is not passing
    // merely because every run is the same.
    EXPECT_NE(w.fill(start, 1, SearchMode::Complete), w.fill(start, 2, SearchMode::Complete)) << "runs differ";
}

struct SameCase {
    const char* name;
    SearchMode mode;
    int score;  // the score every word gets in the second fill (-1: as shipped)
};

class SameCrosswords : public ::testing::TestWithParam<SameCase> {};

TEST_P(SameCrosswords, AsWithoutScores) {
    const SameCase& c = GetParam();
    // Two separately loaded worlds, so changing one's scores cannot touch the other's dictionary.
    ScoredWorld unscored, scored;
    if (!unscored.load() || !scored.load()) GTEST_SKIP() << "no imported Spanish dictionary";
    unscored.scoreAll(-1);
    if (c.score >= 0) scored.scoreAll(c.score);
    // The second world must still hold scores. Otherwise both fills would run without scores and
    // the comparison would prove nothing.
    ASSERT_FALSE(scored.dict->scores().empty());
    const Simpelarr start = unscored.model(1);
    // Both worlds get their routes built the same way from the same start grid, so the fills
    // differ only in the scores.
    for (ScoredWorld* w : {&unscored, &scored}) {
        Simpelarr work(start);
        ASSERT_TRUE(w->route.autoRoute(work));
        ASSERT_TRUE(w->route.optimiseRoute(Simpelarr(start)));
    }
    for (std::uint32_t seed : {1u, 2u}) {
        const std::vector<std::string> before = unscored.fill(start, seed, c.mode);
        ASSERT_FALSE(before.empty()) << "seed " << seed;
        EXPECT_EQ(scored.fill(start, seed, c.mode), before) << "seed " << seed;
    }
}

// The complete search is compared only with equal scores, since it prefers higher scores. The
// route search is also compared with the shipped scores as they are.
INSTANTIATE_TEST_SUITE_P(Cases, SameCrosswords,
                         ::testing::Values(SameCase{"CompleteAllEqual", SearchMode::Complete, 73},
                                           SameCase{"RouteAllEqual", SearchMode::Route, 73},
                                           SameCase{"RouteShippedScores", SearchMode::Route, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bv
