// A run that can give no whole crossword ends before its first attempt, with
// the reason, for the desktop program as for the command line.
#include "TempDir.h"

#include "platform/ScriptedHost.h"
#include "shell/AppState.h"
#include "shell/RunChecks.h"
#include "shell/RunCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace bv;

// A 3 x 3 ring around one clue cell, words enough to fill it, its automatic route.
struct Ring {
    test::TempDir dir;
    ScriptedHost host;
    AppState app{host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"}};
    Ring() {
        app.document = Kpoint(3, 3);
        app.document.setClue(2, 2, "");
        for (const char* w : {"SOL", "LAS", "SAL", "LOS", "OSA", "ASO", "ALA", "OLA"}) app.dictionary->addWord(w);
        EXPECT_TRUE(makeAutoRoute(app, host));
    }
};

struct BrokenCase {
    const char* name;
    std::function<void(Ring&)> breakIt;
    const char* says;  // part of the reason; empty: the run can succeed
};

class RunChecksTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RunChecksTest, NamesWhatKeepsTheRunFromSucceeding) {
    Ring ring;
    GetParam().breakIt(ring);
    const std::string why = whyRunCannotSucceed(*RunWorld::lend(ring.app));
    if (*GetParam().says == '\0')
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(GetParam().says), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunChecksTest,
    ::testing::Values(
        BrokenCase{"Whole", [](Ring&) {}, ""},
        BrokenCase{"NoClueCell", [](Ring& r) { r.app.document = Kpoint(3, 3); }, "no clue cell"},
        BrokenCase{"TooSmall", [](Ring& r) { r.app.document = Kpoint(1, 3); }, "2 to 40"},
        BrokenCase{"EmptyDictionary", [](Ring& r) { r.app.replaceDictionary(1000); }, "no word of 3 letters"},
        BrokenCase{"NoRoute", [](Ring& r) { r.app.route.discard(); }, "no stop"},
        BrokenCase{"StopOutside", [](Ring& r) { r.app.route.stops()[0].x = 5; }, "outside the model"},
        // Found by fuzz_wholerun: the largest coordinate a route file holds is named without overflow.
        BrokenCase{"StopAtIntMax", [](Ring& r) { r.app.route.stops()[0].x = 2147483647; },
                   "route stop (2147483648,1) lies outside the model"},
        BrokenCase{"StopOnClue",
                   [](Ring& r) {
                       r.app.route.stops()[0].x = 1;
                       r.app.route.stops()[0].y = 1;
                   },
                   "clue cell"},
        BrokenCase{"CellNeverFilled",
                   [](Ring& r) {
                       // Only the top row and the left column: the right column's middle cell stays empty.
                       auto& stops = r.app.route.stops();
                       std::erase_if(stops, [](const Vejstop& s) {
                           return !s.isEndMarker() && !(s.x == 0 && s.y == 0);
                       });
                   },
                   "never fills the letter cell (3,2)"},
        // A damaged route file: a direction that is neither across nor down.
        BrokenCase{"Direction7", [](Ring& r) { r.app.route.stops()[0].ret = 7; }, "has direction 7"},
        BrokenCase{"Direction2", [](Ring& r) { r.app.route.stops()[0].ret = 2; }, "has direction 2"},
        BrokenCase{"DirectionMinus1", [](Ring& r) { r.app.route.stops()[0].ret = -1; }, "has direction -1"},
        // A model file cut off: it reads, but is not built from.
        BrokenCase{"CutModel",
                   [](Ring& r) {
                       const std::string text = r.app.document.crosswordText();
                       ASSERT_TRUE(r.app.document.readCrosswordText(text.substr(0, text.size() / 2), r.host, {}));
                   },
                   "is damaged"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RunChecks, ARunThatCannotSucceedMakesNoAttempt) {
    Ring ring;
    ring.app.route.stops()[0].x = 5;
    const std::size_t reportsBefore = ring.host.reports().size();  // the start-up's registry messages
    RunRequest request;
    request.count = 1;
    request.saveDir = ring.dir.str();
    const RunOutcome out = runGeneration(ring.app, ring.host, request);
    EXPECT_EQ(out.end, RunEnd::CannotSucceed);
    EXPECT_EQ(out.attempts, 0);
    EXPECT_NE(out.reason.find("outside the model"), std::string::npos);
    ASSERT_EQ(ring.host.reports().size(), reportsBefore + 1);
    // The user reads it in Spanish; the reason kept for a terminal is English.
    EXPECT_EQ(ring.host.reports().back().text, spanishText(findRunObstacle(*RunWorld::lend(ring.app))));
    EXPECT_NE(ring.host.reports().back().text.find("fuera del modelo"), std::string::npos);
}

}  // namespace
