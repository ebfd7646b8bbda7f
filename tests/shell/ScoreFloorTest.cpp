// The score floor of a run: every answer of every saved crossword scores at
// least the floor in both searches, a floor that leaves a slot length without a
// word ends the run before its first attempt with the reason, and the answers'
// scores as the reports count them.
#include "dictionary/WordScores.h"
#include "shell/AnswerScores.h"
#include "tests/shell/RunFixture.h"

#include <gtest/gtest.h>

namespace bv::test {
namespace {

// Scores the fixture's words: every third word of three or four letters low
// (20), the rest high (80).
void scoreWords(BogPoint& dict) {
    int n = 0;
    for (int len = 2; len <= 4; ++len)
        for (int c = 0; c < 32; ++c)
            dict.ordstribe(len).walkList(0, c, [&](const char* codes) {
                const bool low = len > 2 && ++n % 3 == 0;
                dict.scores().set(std::string_view(codes, static_cast<std::size_t>(len)), low ? 20 : 80);
                return true;
            });
}

std::vector<std::string> rowsOf(const std::string& bytes) {
    std::vector<std::string> lines = TextFile::splitLines(bytes);
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + 7);
}

TEST(ScoreFloor, EveryAnswerOfARunWithAFloorScoresAtLeastTheFloor) {
    for (SearchMode mode : {SearchMode::Route, SearchMode::Complete}) {
        SCOPED_TRACE(searchModeName(mode));
        RunFixture f;
        scoreWords(*f.app->dictionary);
        const std::int64_t words = f.app->dictionary->wordCount();
        // Without a floor the low words do stand in the crosswords.
        int lowWithout = 0;
        for (int floor : {0, 50}) {
            RunRequest request;
            request.count = 4;
            request.saveDir = f.dir.mkdir("out" + std::to_string(floor));
            request.seed = 5;
            request.search = mode;
            request.minScore = floor;
            request.maxAttempts = 2000;
            const RunOutcome out = runGeneration(*f.app, f.host, request);
            ASSERT_EQ(out.saved, 4) << "floor " << floor;
            for (const std::string& name : RunFixture::names(request.saveDir)) {
                const AnswerSummary a = scoreAnswers(rowsOf(f.dir.read("out" + std::to_string(floor) + "/" + name)),
                                                     *f.app->dictionary);
                ASSERT_EQ(a.scored, static_cast<int>(a.answers.size())) << name;
                if (floor > 0) EXPECT_GE(a.lowest, floor) << name;
                else lowWithout += a.lowest < 50 ? 1 : 0;
            }
        }
        // The route search takes words in its own order, so without a floor low
        // words stand; the complete search tries the best score band first and,
        // weighing each word's crossings, fills this small grid from it alone.
        if (mode == SearchMode::Route) {
            EXPECT_GT(lowWithout, 0) << "the fixture shows nothing unless low words are used without a floor";
        }
        EXPECT_EQ(f.app->dictionary->wordCount(), words) << "the run leaves the dictionary as it was";
    }
}

TEST(ScoreFloor, AFloorThatLeavesASlotLengthEmptyEndsTheRunBeforeTheFirstAttempt) {
    RunFixture f;
    scoreWords(*f.app->dictionary);
    f.app->minScore = 81;  // as the rule file's MinScore gives it
    RunRequest request;
    request.count = 1;
    request.saveDir = f.dir.mkdir("out");
    request.seed = 5;
    const RunOutcome out = runGeneration(*f.app, f.host, request);
    EXPECT_EQ(out.end, RunEnd::CannotSucceed);
    EXPECT_EQ(out.attempts, 0);
    EXPECT_NE(out.reason.find("has a score of at least 81"), std::string::npos) << out.reason;
    EXPECT_TRUE(RunFixture::names(request.saveDir).empty());
    // The request's floor wins over the rule file's.
    request.minScore = 0;
    EXPECT_EQ(runGeneration(*f.app, f.host, request).saved, 1);
}

TEST(ScoreFloor, AnswersAreListedLowestFirstAndWordsNotStoredHaveNoScore) {
    RunFixture f;
    BogPoint& d = *f.app->dictionary;
    for (const char* w : {"AD", "AH", "DO"}) {
        char codes[8];
        const int n = d.language().toCodesQuiet(w, codes, sizeof codes);
        d.scores().set(std::string_view(codes, static_cast<std::size_t>(n)), w[1] == 'D' ? 90 : 10);
    }
    // Across AD and AH; down AA and DH, which the dictionary does not hold.
    const std::vector<std::string> rows = {"AD", "AH"};
    const AnswerSummary a = scoreAnswers(rows, d);
    ASSERT_EQ(a.answers.size(), 4u);
    EXPECT_EQ(a.answers[0].word, "AH");
    EXPECT_EQ(a.answers[0].score, 10);
    EXPECT_EQ(a.answers[1].word, "AD");
    EXPECT_EQ(a.answers[2].score, std::nullopt);
    EXPECT_EQ(a.scored, 2);
    EXPECT_EQ(a.lowest, 10);
    EXPECT_DOUBLE_EQ(a.mean, 50.0);
}

}  // namespace
}  // namespace bv::test
