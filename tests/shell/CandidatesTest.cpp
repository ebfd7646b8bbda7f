// The candidates of the slot at the cursor: which words fit its letters, their
// order, which leave a crossing slot without any word, placing one and going
// back a step. On a 3 x 3 ring around one clue cell.
#include "shell/Candidates.h"

#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "tests/shell/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bv {
namespace {

struct Ring {
    ScriptedHost host;
    Language language;
    BogPoint dictionary{BogPoint::kStartSize, language, host};
    Kpoint doc{3, 3};
    Ring() {
        language.setLanguage(Language::kSpanish, host);
        doc.setClue(2, 2, "");
        for (const char* w : {"SOL", "SAL", "LAS", "LOS", "OSA", "ASO", "ALA", "OLA"}) dictionary.addWord(w);
        score("OLA", 90);
        score("SAL", 80);
        score("ASO", 10);
    }
    void score(const char* word, int value) {
        char codes[8];
        const int n = language.toCodesQuiet(word, codes, sizeof codes);
        dictionary.scores().set(std::string_view(codes, static_cast<std::size_t>(n)), value);
    }
};

struct Listed {
    std::string word;
    bool blocked;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> listed(const CandidateList& list) {
    std::vector<Listed> out;
    for (const Candidate& c : list.words) out.push_back({c.word, c.blocked});
    return out;
}

struct Case {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, char>> letters;  // cells filled first
    int col, row;
    bool down;
    std::vector<Listed> expected;  // empty with noSlot: no slot there
    bool noSlot = false;
};

class CandidatesTest : public ::testing::TestWithParam<Case> {};

TEST_P(CandidatesTest, ListsTheFittingWordsBestFirstAndMarksTheBlockingOnes) {
    Ring r;
    for (const auto& [cell, letter] : GetParam().letters) r.doc.setLetter(cell.first, cell.second, letter);
    const CandidateList list = candidatesAt(r.doc, GetParam().col, GetParam().row, GetParam().down, r.dictionary);
    if (GetParam().noSlot) {
        EXPECT_FALSE(list.slot);
        EXPECT_TRUE(list.words.empty());
        return;
    }
    ASSERT_TRUE(list.slot);
    EXPECT_EQ(list.total, GetParam().expected.size());
    EXPECT_EQ(listed(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandidatesTest,
    ::testing::Values(
        // Scored words first (90, 80), then the default score alphabetically, ASO (10) last.
        Case{"OpenTopRow", {}, 2, 1, false,
             {{"OLA", false}, {"SAL", false}, {"ALA", false}, {"LAS", false}, {"LOS", false}, {"OSA", false},
              {"SOL", false}, {"ASO", false}}},
        // The right column holds L in its middle: only ALA and OLA fit it, so a
        // top word must end in A or O; the others are kept, blocked.
        Case{"CrossingNeedsAOrO", {{{3, 2}, 'L'}}, 1, 1, false,
             {{"OLA", false}, {"SAL", true}, {"ALA", false}, {"LAS", true}, {"LOS", true}, {"OSA", false},
              {"SOL", true}, {"ASO", false}}},
        Case{"FirstLetterGiven", {{{1, 1}, 'O'}}, 3, 1, false, {{"OLA", false}, {"OSA", false}}},
        Case{"LastLetterGivenDown", {{{3, 3}, 'S'}}, 3, 2, true, {{"LAS", false}, {"LOS", false}}},
        Case{"NoWordFits", {{{1, 1}, 'X'}}, 1, 1, false, {}},
        Case{"ClueCell", {}, 2, 2, false, {}, true},
        Case{"RunOfOneCell", {}, 2, 1, true, {}, true},
        Case{"OutsideTheGrid", {}, 4, 1, false, {}, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Candidates, AFullSlotListsItsOwnWord) {
    Ring r;
    for (int x = 1; x <= 3; ++x) r.doc.setLetter(x, 1, "SOL"[x - 1]);
    const CandidateList list = candidatesAt(r.doc, 1, 1, false, r.dictionary);
    ASSERT_TRUE(list.slot);
    EXPECT_TRUE(list.slot->complete());
    EXPECT_EQ(listed(list), (std::vector<Listed>{{"SOL", false}}));
}

TEST(Candidates, TheLimitKeepsTheBestAndCountsAll) {
    Ring r;
    const CandidateList list = candidatesAt(r.doc, 1, 1, false, r.dictionary, 2);
    EXPECT_EQ(list.total, 8u);
    EXPECT_EQ(listed(list), (std::vector<Listed>{{"OLA", false}, {"SAL", false}}));
}

TEST(Candidates, PlacingAWordIsOneStepBack) {
    Ring r;
    r.doc.setLetter(1, 3, 'A');
    GridUndo undo;
    EXPECT_FALSE(undo.canUndo());
    const auto slot = slotAt(r.doc, 1, 1, false, r.language);
    ASSERT_TRUE(slot);
    undo.remember(r.doc);
    ASSERT_TRUE(placeCandidate(r.doc, *slot, "SOL"));
    EXPECT_EQ(std::string({r.doc.letterOf(1, 1), r.doc.letterOf(2, 1), r.doc.letterOf(3, 1)}), "SOL");
    EXPECT_FALSE(placeCandidate(r.doc, *slot, "SOLA"));  // another length: nothing changes
    EXPECT_TRUE(undo.undo(r.doc));
    for (int x = 1; x <= 3; ++x) EXPECT_TRUE(r.doc.letterOf(x, 1) == 0 || r.doc.letterOf(x, 1) == ' ');
    EXPECT_EQ(r.doc.letterOf(1, 3), 'A');  // the letters before stay
    EXPECT_TRUE(r.doc.isClue(2, 2));
    EXPECT_FALSE(undo.undo(r.doc));
    // A document of another size since: the step is dropped, nothing changes.
    undo.remember(r.doc);
    r.doc.resize(4, 3);
    EXPECT_FALSE(undo.undo(r.doc));
}

// The fill of the rest comes back from the crossword the run saved: its
// letters go into the letter cells; a file that cannot serve changes nothing.
TEST(Candidates, LettersComeBackFromTheSavedCrossword) {
    test::TempDir dir;
    struct FileCase {
        const char* name;
        const char* bytes;  // nullptr: no file
        bool taken;
    } cases[] = {
        {"whole", "3\t3\r\nSOL\r\nA#A\r\nLAS\r\n", true},
        {"missing", nullptr, false},
        {"another size", "4\t3\r\nSOLA\r\nA#AA\r\nLASA\r\n", false},
        {"a row missing", "3\t3\r\nSOL\r\n", false},
        {"no size line", "SOL\r\nA#A\r\n", false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ring r;
        r.doc.setLetter(1, 1, 'S');
        const std::string path = dir / (std::string(c.name) + ".003");
        if (c.bytes) {
            ASSERT_TRUE(TextFile::writeAtomic(path, c.bytes));
        }
        EXPECT_EQ(takeLettersFromBasicFile(r.doc, path), c.taken);
        const std::string top{r.doc.letterOf(1, 1), r.doc.letterOf(2, 1), r.doc.letterOf(3, 1)};
        if (c.taken) {
            EXPECT_EQ(top, "SOL");
            EXPECT_EQ(r.doc.letterOf(1, 3), 'L');
        } else {
            EXPECT_EQ(top, std::string("S\0\0", 3));  // as it was
        }
        EXPECT_TRUE(r.doc.isClue(2, 2));
    }
}

}  // namespace
}  // namespace bv
