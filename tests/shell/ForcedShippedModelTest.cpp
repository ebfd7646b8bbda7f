// Forced words on a shipped model with the Spanish dictionary the build makes:
// the rule file is loaded as the guide loads it, "tvang.txt" names the words,
// and a run of the forced-word command saves crosswords that all hold them, in
// either search mode.
#include "TempDir.h"

#include "documents/KpointModel.h"
#include "engine/ForcedBatch.h"
#include "engine/SearchMode.h"
#include "engine/Simpelarr.h"
#include "platform/ScriptedHost.h"
#include "platform/WorkTickClock.h"
#include "shell/AppState.h"
#include "shell/RuleFileLoader.h"
#include "shell/RunChecks.h"
#include "shell/RunCommands.h"
#include "shell/RunWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace bv;
namespace fs = std::filesystem;

const std::string kData = std::string(BV_SOURCE_DIR) + "/data";
const std::string kDic = std::string(BV_BINARY_DIR) + "/dic";

class ForcedShippedModel : public ::testing::TestWithParam<SearchMode> {};

TEST_P(ForcedShippedModel, EveryCrosswordHoldsTheForcedWords) {
    if (!fs::exists(kDic + "/spanish.dic")) GTEST_SKIP() << "no " << kDic << "/spanish.dic";
    test::TempDir dir;
    ScriptedHost host;
    IniProfile registry(dir / "registry.ini");
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Dictionary", "@", kDic);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej", "@", kData);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Skabelon", "@", kData);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Gemmested", "@", dir.str());
    registry.flush();
    AppState app(host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"});
    app.simpleMenu = false;
    ASSERT_TRUE(loadRuleFile(app, host, kData + "/model1.skb"));
    ASSERT_FALSE(app.route.empty());
    app.random.seed(3);
    app.clock = std::make_unique<WorkTickClock>();

    // Words of two lengths the model has (4 and 6), in lower case with an accent
    // as a user types them.
    const std::string tvang = dir.write("tvang.txt", "casa\r\nsol\xe9\r\npuerta\r\n");
    TvangSettings settings;
    settings.useWordFile = false;
    std::optional<Tvang> list;
    const std::unique_ptr<RunWorld> run = RunWorld::lend(app);
    ForcedBatch batch(run->fillWorld(), run->counters(), run->counters(), host, settings, list);
    batch.setClockSeeding(false);
    batch.setSaveLimit(3);
    batch.setAttemptLimit(400);
    batch.setReturnBudget(30);
    batch.setSearchMode(GetParam());
    std::vector<std::string> saved;
    batch.onSaved = [&](const std::string& p) { saved.push_back(p); };
    KpointModel model(run->document());
    const auto res = batch.runForced(model, dir.mkdir("out"), tvang);
    ASSERT_EQ(res.saved, 3) << "after " << res.attempts << " attempts";
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->word(1), "SOLE");  // É spelled as the dictionary's E

    for (const std::string& path : saved) {
        std::string bytes;
        ASSERT_TRUE(TextFile::read(path, bytes));
        const std::vector<std::string> lines = TextFile::splitLines(bytes);
        const int w = run->document().width(), h = run->document().height();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(h) + 1);
        Simpelarr grid(w, h, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) grid.put(lines[y + 1][x], x, y);
        ASSERT_TRUE(grid.deriveSlots());
        std::set<std::string> words;
        for (const EtOrd& s : grid.slots())
            if (s.len >= 2) words.insert(std::string(s.word()));
        for (const char* forced : {"CASA", "SOLE", "PUERTA"}) EXPECT_TRUE(words.count(forced)) << path << " " << forced;
        for (const std::string& word : words)
            EXPECT_EQ(word.find(' '), std::string::npos) << path << ": " << word << " not filled";
    }
    // The document holds the last crossword.
    const std::vector<std::string> last = [&] {
        std::string bytes;
        TextFile::read(saved.back(), bytes);
        return TextFile::splitLines(bytes);
    }();
    for (int y = 1; y <= run->document().height(); ++y)
        for (int x = 1; x <= run->document().width(); ++x)
            if (!run->document().isClue(x, y)) {
                EXPECT_EQ(run->document().letterOf(x, y), last[y][x - 1]);
            }
}

// A rule file may name a route that belongs to another model (the user edited
// the grid, or paired the files by hand): model 1 (10 x 10) with model 2's route,
// whose stop (5,12) lies below the grid. A forced-word run makes a fresh route for
// every grid, so it builds, and leaves the route of its last grid behind.
// (Before, the run was refused: "route stop (5,12) lies outside the model".)
TEST(ForcedShippedModelRoute, AnotherModelsRouteDoesNotStopTheRun) {
    if (!fs::exists(kDic + "/spanish.dic")) GTEST_SKIP() << "no " << kDic << "/spanish.dic";
    test::TempDir dir;
    ScriptedHost host;
    IniProfile registry(dir / "registry.ini");
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Dictionary", "@", kDic);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\ModelOgVej", "@", kData);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Skabelon", "@", kData);
    registry.setString("HKEY_CLASSES_ROOT\\w5.Application\\Gemmested", "@", dir.str());
    registry.flush();
    AppState app(host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"});
    const std::string rules =
        dir.write("mixed.skb", "[Skabelon]\r\nModel=" + kData + "/model1.ktd\r\nTrie=spanish.dic\r\nVej=" + kData +
                                   "/model2.vej\r\nParametre=Default.par\r\nSprog=9\r\n");
    ASSERT_TRUE(loadRuleFile(app, host, rules));
    ASSERT_EQ(app.document.height(), 10);
    // Without forced words the route does not belong to the model.
    EXPECT_NE(whyRunCannotSucceed(*RunWorld::lend(app)).find("route stop (5,12) lies outside the model"),
              std::string::npos);

    const std::string tvang = dir.write("tvang.txt", "casa\r\npuerta\r\n");
    app.tvangSettings.useWordFile = false;
    for (SearchMode mode : {SearchMode::Route, SearchMode::Complete}) {
        SCOPED_TRACE(std::string(searchModeName(mode)));
        ASSERT_TRUE(loadRuleFile(app, host, rules));  // model 2's route again
        RunRequest request;
        request.count = 2;
        request.forcedWords = true;
        request.tvangPath = tvang;
        request.seed = 5;
        request.search = mode;
        request.maxAttempts = 400;
        request.returnBudget = 30;
        request.saveDir = dir.mkdir(std::string("out-") + std::string(searchModeName(mode)));
        const RunOutcome out = runGeneration(app, host, request);
        EXPECT_EQ(out.end, RunEnd::TargetReached) << out.reason;
        EXPECT_EQ(out.saved, 2);
        // The route is now the automatic route of the last grid (its forced
        // words already in place), every stop inside model 1.
        ASSERT_FALSE(app.route.empty());
        for (const Vejstop& stop : app.route.stops()) {
            if (stop.isEndMarker()) break;
            EXPECT_TRUE(stop.x >= 0 && stop.x < 10 && stop.y >= 0 && stop.y < 10) << stop.x << "," << stop.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ForcedShippedModel, ::testing::Values(SearchMode::Route, SearchMode::Complete),
                         [](const auto& tp) { return std::string(searchModeName(tp.param)); });

}  // namespace
