#include "documents/Answers.h"

#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bv {
namespace {

using Dir = Answer::Direction;

// A document from rows of text: '#' a clue cell, anything else a letter.
Kpoint grid(const std::vector<std::string>& rows) {
    std::string text = std::to_string(rows[0].size()) + "\t" + std::to_string(rows.size()) + "\n";
    for (const auto& r : rows) text += r + "\n";
    auto doc = documentFromBasicText(text);
    EXPECT_TRUE(doc);
    return doc ? *doc : Kpoint();
}

// One expected answer: word, direction, first cell, clue cell (0,0 for none).
struct Expected {
    std::string word;
    Dir dir;
    int x, y, cx, cy;
};

struct GridCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Expected> answers;
};

class AnswersTable : public ::testing::TestWithParam<GridCase> {};

TEST_P(AnswersTable, FindsEveryAnswerWithItsClueCell) {
    const GridCase& c = GetParam();
    const AnswerList list = findAnswers(grid(c.rows));
    ASSERT_EQ(list.answers.size(), c.answers.size());
    std::vector<size_t> without;
    for (size_t i = 0; i < c.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        const Expected& e = c.answers[i];
        SCOPED_TRACE(e.word);
        EXPECT_EQ(a.word, e.word);
        EXPECT_EQ(a.direction, e.dir);
        EXPECT_EQ(a.column, e.x);
        EXPECT_EQ(a.row, e.y);
        EXPECT_EQ(a.length, static_cast<int>(e.word.size()));
        EXPECT_EQ(a.hasClueCell, e.cx != 0);
        EXPECT_EQ(a.clueColumn, e.cx);
        EXPECT_EQ(a.clueRow, e.cy);
        if (e.cx == 0) without.push_back(i);
    }
    EXPECT_EQ(list.withoutClueCell, without);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, AnswersTable,
    ::testing::Values(
        // The usual frame: clue cells along the top and the left.
        GridCase{"Framed",
                 {"###", "#AB", "#CD"},
                 {{"AB", Dir::Across, 2, 2, 1, 2},
                  {"AC", Dir::Down, 2, 2, 2, 1},
                  {"BD", Dir::Down, 3, 2, 3, 1},
                  {"CD", Dir::Across, 2, 3, 1, 3}}},
        // Answers starting at the edges have no clue cell; single letters are no answers.
        GridCase{"Edges",
                 {"AB#", "C#D", "EF#"},
                 {{"AB", Dir::Across, 1, 1, 0, 0},
                  {"ACE", Dir::Down, 1, 1, 0, 0},
                  {"EF", Dir::Across, 1, 3, 0, 0}}},
        // One clue cell serving an across answer and a down answer.
        GridCase{"TwoFromOneCell",
                 {"#AB", "C##", "D##"},
                 {{"AB", Dir::Across, 2, 1, 1, 1}, {"CD", Dir::Down, 1, 2, 1, 1}}},
        // A clue cell in the middle of a row splits it into two answers.
        GridCase{"SplitRow", {"AB#CD"}, {{"AB", Dir::Across, 1, 1, 0, 0}, {"CD", Dir::Across, 4, 1, 3, 1}}},
        // A long answer across a whole row of a wide grid; blanks where cells are empty.
        GridCase{"Long",
                 {"#" + std::string(40, 'X'), std::string(41, '#'), "#" + std::string(19, 'Y') + " " + std::string(20, 'Y')},
                 {{std::string(40, 'X'), Dir::Across, 2, 1, 1, 1},
                  {std::string(19, 'Y') + " " + std::string(20, 'Y'), Dir::Across, 2, 3, 1, 3}}}),
    [](const ::testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

TEST(Answers, CluesGoIntoTheirCellsAcrossFirstAndComeBack) {
    Kpoint doc = grid({"#AB", "C##", "D##"});
    const AnswerList list = findAnswers(doc);
    ASSERT_TRUE(writeClues(doc, list, {"Primera (a\xC3\xB1o)", "Segunda"}).ok);
    EXPECT_EQ(doc.cell(1, 1).text, "Primera (a\xF1o)\nSegunda");  // Windows-1252 in the cell
    EXPECT_EQ(cluesOf(doc, list), (std::vector<std::string>{"Primera (a\xC3\xB1o)", "Segunda"}));
    // Only the down clue: the across line stays empty so the down clue keeps its place.
    ASSERT_TRUE(writeClues(doc, list, {"", "Segunda"}).ok);
    EXPECT_EQ(cluesOf(doc, list), (std::vector<std::string>{"", "Segunda"}));
    // No clue at all: the cell becomes an empty clue cell.
    ASSERT_TRUE(writeClues(doc, list, {"", ""}).ok);
    EXPECT_EQ(doc.cell(1, 1).text, "");
}

TEST(Answers, ClueTextsAreMadeFitForTheFormat) {
    bool lossless = true;
    EXPECT_EQ(clueForCell("  Dijo \"hola\"\ty\nadios  ", &lossless), "Dijo \x93hola\x94 y adios");
    EXPECT_TRUE(lossless);
    EXPECT_EQ(clueForCell("\xE2\x88\x9A", &lossless), "?");  // no Windows-1252 form
    EXPECT_FALSE(lossless);
}

TEST(Answers, TooLongACellTextIsRefusedAndNothingChanges) {
    Kpoint doc = grid({"#AB", "C##", "D##"});
    const AnswerList list = findAnswers(doc);
    ASSERT_TRUE(writeClues(doc, list, {"corta", "x"}).ok);
    const Kpoint before = doc;
    // One clue alone fits at 1999 bytes; two sharing a cell count the line break.
    EXPECT_TRUE(writeClues(doc, list, {std::string(1999, 'a'), ""}).ok);
    doc = before;
    const ClueWrite w = writeClues(doc, list, {std::string(1998, 'a'), "b"});
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.column, 1);
    EXPECT_EQ(w.row, 1);
    EXPECT_EQ(w.bytes, 2000u);
    EXPECT_EQ(doc, before);
}

TEST(Answers, ACluedAnswerWithoutClueCellIsReportedNotLost) {
    Kpoint doc = grid({"AB", "##"});
    const AnswerList list = findAnswers(doc);
    const ClueWrite w = writeClues(doc, list, {"Sin sitio"});
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.unplaced, std::vector<size_t>{0});
}

TEST(Answers, BasicCrosswordTextIsCheckedBeforeUse) {
    std::string why;
    EXPECT_FALSE(documentFromBasicText("", &why));
    EXPECT_FALSE(documentFromBasicText("3\t0\n", &why));
    EXPECT_FALSE(documentFromBasicText("51\t2\nAB\nCD\n", &why));
    EXPECT_FALSE(documentFromBasicText("2\t3\nAB\nCD\n", &why));
    EXPECT_EQ(why, "file ends before the last row");
    auto doc = documentFromBasicText("3\t1\r\nA#\r\n");  // short row: an empty letter cell
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->letterOf(1, 1), 'A');
    EXPECT_TRUE(doc->isClue(2, 1));
    EXPECT_FALSE(doc->isClue(3, 1));
    EXPECT_TRUE(isBasicText("3\t1\r\nA#\r\n"));
    EXPECT_FALSE(isBasicText(Kpoint(2, 2).crosswordText()));
}

// The crossword file of a clued basic crossword, byte for byte: letters in
// letter cells, clues in clue cells (two in one cell on two lines), default
// layouts; and reading it back gives the same clues.
TEST(Answers, CluedCrosswordFileMatchesTheFixtureAndReadsBack) {
    std::string basic;
    ASSERT_TRUE(TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025", basic));
    auto doc = documentFromBasicText(basic);
    ASSERT_TRUE(doc);
    const AnswerList list = findAnswers(*doc);
    std::vector<std::string> clues;
    for (const Answer& a : list.answers) clues.push_back("Def. de " + a.word + (a.word == "AMOR" ? " \xC3\xB1" : ""));
    ASSERT_TRUE(writeClues(*doc, list, clues).ok);
    std::string fixture;
    ASSERT_TRUE(TextFile::read(BV_SOURCE_DIR "/tests/documents/data/clued.025.ktd", fixture));
    EXPECT_EQ(doc->crosswordText(), fixture);

    ScriptedHost host;
    Kpoint back;
    ASSERT_TRUE(back.readCrosswordText(fixture, host, [](unsigned char) { return true; }));
    EXPECT_EQ(findAnswers(back).answers, list.answers);
    EXPECT_EQ(cluesOf(back, findAnswers(back)), clues);
    EXPECT_EQ(back.crosswordText(), fixture);
}

}  // namespace
}  // namespace bv
