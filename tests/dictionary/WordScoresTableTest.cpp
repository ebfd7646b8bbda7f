// The scores table itself: random changes against a plain ordered map (with
// folds of the changes in between, and across the size at which the table
// folds by itself), batches taken whole, and the generation rules.
#include "dictionary/WordScores.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace bv {
namespace {

// The key the table answers for `codes`: each code AND 31, OR 0x40.
std::string keyOf(std::string_view codes) {
    std::string key(codes);
    for (char& c : key) c = static_cast<char>((static_cast<unsigned char>(c) & 31) | 0x40);
    return key;
}

std::map<std::string, int> contents(const WordScores& t) {
    std::map<std::string, int> out;
    t.forEach([&](std::string_view key, int score) {
        EXPECT_TRUE(out.emplace(std::string(key), score).second) << "visited twice: " << key;
    });
    return out;
}

void expectSame(const WordScores& t, const std::map<std::string, int>& model, const std::vector<std::string>& probes) {
    ASSERT_EQ(t.size(), model.size());
    ASSERT_EQ(t.empty(), model.empty());
    ASSERT_EQ(contents(t), model);
    for (const std::string& p : probes) {
        const auto it = model.find(keyOf(p));
        ASSERT_EQ(t.find(p), it == model.end() ? std::nullopt : std::optional<int>(it->second)) << p;
        ASSERT_EQ(t.scoreOf(p), it == model.end() ? WordScores::kDefault : it->second);
    }
}

struct RandomCase {
    const char* name;
    int steps;        // random changes
    int letters;      // alphabet: few letters make the same words come back
    int foldEvery;    // an explicit fold every this many steps (0: never)
    int clearEvery;   // a clear every this many steps (0: never)
};

class WordScoresAgainstAMap : public ::testing::TestWithParam<RandomCase> {};

TEST_P(WordScoresAgainstAMap, AnswerAsTheMapDoes) {
    const RandomCase& c = GetParam();
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // A word of letter codes, with random high bits (the table ignores them);
    // now and then one longer than the sorted arrays keep.
    auto word = [&]() {
        const std::size_t len = pick(200) == 0 ? WordScores::kSortedLengths + static_cast<std::size_t>(pick(3))
                                               : static_cast<std::size_t>(2 + pick(5));
        std::string w(len, ' ');
        for (char& ch : w) ch = static_cast<char>((1 + pick(c.letters)) | (pick(2) ? 0x40 : 0x20));
        return w;
    };
    WordScores table;
    std::map<std::string, int> model;
    std::vector<std::string> probes;
    for (int step = 1; step <= c.steps; ++step) {
        const std::string w = word();
        if (probes.size() < 400) probes.push_back(w);
        const std::uint64_t before = table.generation();
        const bool had = model.count(keyOf(w)) != 0;
        if (pick(3) == 0) {
            table.erase(w);
            model.erase(keyOf(w));
            EXPECT_EQ(table.generation() != before, had) << "an erase counts only when the word was scored";
        } else {
            const int score = pick(120) - 10;  // some out of range: clamped
            table.set(w, score);
            model[keyOf(w)] = std::clamp(score, WordScores::kMin, WordScores::kMax);
            EXPECT_GT(table.generation(), before);
        }
        if (c.foldEvery != 0 && step % c.foldEvery == 0) {
            const std::uint64_t g = table.generation();
            table.fold();
            EXPECT_EQ(table.generation(), g) << "a fold changes nothing a question sees";
        }
        if (c.clearEvery != 0 && step % c.clearEvery == 0) {
            const std::uint64_t g = table.generation();
            table.clear();
            EXPECT_EQ(table.generation() != g, !model.empty());
            model.clear();
        }
        if (step % 997 == 0 || step == c.steps) expectSame(table, model, probes);
    }
    // A copy answers alike under a new generation.
    const WordScores copy = table;
    EXPECT_GT(copy.generation(), table.generation());
    expectSame(copy, model, probes);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WordScoresAgainstAMap,
    ::testing::Values(RandomCase{"fewChangesNoFold", 300, 3, 0, 0},
                      RandomCase{"foldsInBetween", 3000, 4, 250, 0},
                      RandomCase{"pastTheFoldSizeByItself", 3 * static_cast<int>(WordScores::kFoldAt), 5, 0, 0},
                      RandomCase{"pastTheFoldSizeWithClears", 3 * static_cast<int>(WordScores::kFoldAt), 26, 700, 5000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WordScoresBatch, IsTakenAsSetsInTheOrderAdded) {
    // Into an empty table (one sort) and into one that holds scores (single
    // changes): the later score of a word wins, out-of-range scores clamp.
    for (const bool startEmpty : {true, false}) {
        WordScores table;
        std::map<std::string, int> model;
        if (!startEmpty) {
            table.set("\x01\x02", 7);
            table.set("\x03\x03\x03", 8);
            model = {{keyOf("\x01\x02"), 7}, {keyOf("\x03\x03\x03"), 8}};
        }
        WordScores::Batch batch;
        const std::string longWord(WordScores::kSortedLengths + 1, '\x05');
        const std::vector<std::pair<std::string, int>> adds = {
            {"\x03\x03\x03", 30}, {"\x41\x42", 10}, {"\x04\x05\x06", 200}, {"\x01\x02", 90}, {longWord, 5}, {"\x44\x45\x46", 12}};
        for (const auto& [w, score] : adds) {
            batch.add(w, score);
            model[keyOf(w)] = std::clamp(score, WordScores::kMin, WordScores::kMax);
        }
        EXPECT_EQ(batch.size(), adds.size());
        const std::uint64_t before = table.generation();
        table.take(batch);
        EXPECT_TRUE(batch.empty());
        EXPECT_GT(table.generation(), before);
        expectSame(table, model, {"\x01\x02", "\x03\x03\x03", "\x04\x05\x06", longWord, "\x06\x06", "\x01\x02\x03"});
        // Changes after the batch, and a fold, keep answering as the map.
        table.erase("\x04\x05\x06");
        model.erase(keyOf("\x04\x05\x06"));
        table.set("\x06\x06", 66);
        model[keyOf("\x06\x06")] = 66;
        expectSame(table, model, {"\x04\x05\x06", "\x06\x06"});
        table.fold();
        expectSame(table, model, {"\x04\x05\x06", "\x06\x06", "\x01\x02"});
    }
    // An empty batch changes nothing, not even the generation.
    WordScores table;
    WordScores::Batch none;
    const std::uint64_t g = table.generation();
    table.take(none);
    EXPECT_EQ(table.generation(), g);
}

TEST(WordScoresTable, HoldsTheShippedDictionarysScoresCompactly) {
    // 86,000 words of 2-25 letters: the sorted arrays hold one byte a letter
    // and one a score.
    std::mt19937 rng(7);
    WordScores::Batch batch;
    std::size_t letters = 0;
    for (int i = 0; i < 86000; ++i) {
        std::string w(static_cast<std::size_t>(2 + rng() % 24), ' ');
        for (char& ch : w) ch = static_cast<char>(1 + rng() % 27);
        letters += w.size();
        batch.add(w, static_cast<int>(rng() % 101));
    }
    WordScores table;
    table.take(batch);
    EXPECT_LE(table.bytesHeld(), letters + 86000 + 1024);
}

}  // namespace
}  // namespace bv
