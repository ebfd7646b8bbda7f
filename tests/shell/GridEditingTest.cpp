// The grid-editing rules and the checks of the size and zoom dialogs.
#include "shell/GridEditing.h"

#include "platform/ScriptedHost.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bv {
namespace {

// Each case is one typed zoom entry: whether checkZoom takes it, and the factor it should store,
// which is the percentage divided by 100.
struct ZoomCase {
    const char* text;
    bool accepted;
    double zoom;
};

// Lets gtest name a failing case by its typed text in the test output.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ZoomEntry : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomEntry, AcceptsFiveToThreeThousandPercent) {
    const ZoomCase& c = GetParam();
    // zoom starts at 1.09 so that a refusal can be seen to leave it untouched; checkZoom returns a
    // message only when it refuses.
    double zoom = 1.09;
    auto msg = GridEditing::checkZoom(c.text, zoom);
    EXPECT_EQ(!msg.has_value(), c.accepted) << c.text;
    if (c.accepted) {
        EXPECT_DOUBLE_EQ(zoom, c.zoom);
    } else {
        EXPECT_EQ(*msg, "El valor de Valor del Zoom debe ser entre 5 y 3000");
        EXPECT_DOUBLE_EQ(zoom, 1.09);  // refused: unchanged
    }
}

// The range 5 to 3000 is inclusive, so "5" gives 0.05 and "3000" gives 30.0. A leading blank or
// plus sign is read and text after the number is ignored, so "+50x" gives 0.5. Empty or
// non-numeric text, nan, inf, an overflowing "1e400" and a negative number are refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, ZoomEntry,
    ::testing::Values(ZoomCase{"4", false, 0}, ZoomCase{"4.99", false, 0}, ZoomCase{"5", true, 0.05},
                      ZoomCase{"123.05", true, 1.2305}, ZoomCase{"3000", true, 30.0},
                      ZoomCase{"3000.01", false, 0}, ZoomCase{" 50", true, 0.5}, ZoomCase{"+50x", true, 0.5},
                      ZoomCase{"abc", false, 0}, ZoomCase{"", false, 0}, ZoomCase{"nan", false, 0},
                      ZoomCase{"inf", false, 0}, ZoomCase{"1e400", false, 0}, ZoomCase{"-50", false, 0}));

// zoomText turns the factor back into the percentage that checkZoom reads, always with two
// decimals, so 0.05 shows as "5.00".
TEST(ZoomText, ShowsTheZoomAsAPercentageWithTwoDecimals) {
    EXPECT_EQ(GridEditing::zoomText(1.09), "109.00");
    EXPECT_EQ(GridEditing::zoomText(1.2305), "123.05");
    EXPECT_EQ(GridEditing::zoomText(0.05), "5.00");
    EXPECT_EQ(GridEditing::zoomText(30.0), "3000.00");
}

struct SizeCase {
    const char* height;
    const char* width;
    const char* message;  // nullptr: accepted
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << '"' << c.height << "\" x \"" << c.width << '"'; }

class SizeEntry : public ::testing::TestWithParam<SizeCase> {};

// checkSize writes w and h only when it accepts, so a refused entry leaves them at -1. When both
// values are out of range, the width's message is returned, as the 1 by 1 case shows.
TEST_P(SizeEntry, AcceptsTwoToFortyWidthFirst) {
    const SizeCase& c = GetParam();
    int w = -1, h = -1;
    auto msg = GridEditing::checkSize(Sizetrans{c.height, c.width}, w, h);
    if (c.message) {
        ASSERT_TRUE(msg.has_value());
        EXPECT_EQ(*msg, c.message);
        EXPECT_EQ(w, -1);
    } else {
        ASSERT_FALSE(msg.has_value()) << *msg;
        // atoi turns the expected " 12" into 12, which shows that checkSize read past the leading
        // blank.
        EXPECT_EQ(w, std::atoi(c.width));
        EXPECT_EQ(h, std::atoi(c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SizeEntry,
    ::testing::Values(SizeCase{"10", "1", "El valor de Ancho debe ser entre 3 y 40"},
                      SizeCase{"1", "1", "El valor de Ancho debe ser entre 3 y 40"},
                      SizeCase{"41", "10", "El valor de Altura debe ser entre 3 y 40"},
                      SizeCase{"2", "2", nullptr}, SizeCase{"40", "40", nullptr}, SizeCase{"8", " 12", nullptr},
                      SizeCase{"10", "abc", "El valor de Ancho debe ser entre 3 y 40"},
                      SizeCase{"10", "999999999", "El valor de Ancho debe ser entre 3 y 40"},
                      SizeCase{"-5", "10", "El valor de Altura debe ser entre 3 y 40"}));

// transpose swaps the width and height and moves each cell (x, y) to (y, x), so 'K' at (4,2) of
// the 5 x 3 grid ends at (2,4) of the 3 x 5 grid. Border flags move with their cell. Route stops,
// counted from 0, swap x with y and across with down and keep rc; stops after the end marker stay
// as they were.
TEST(GridEditingTest, TransposeTwiceGivesBackDocumentAndRoute) {
    Kpoint doc(5, 3);
    doc.setClue(1, 1, "Pista");
    doc.setLetter(4, 2, 'K');
    doc.cell(2, 3).bottomBorder = false;
    doc.cell(5, 1).rightBorder = false;
    Route route;
    Vejstop a;
    a.x = 1;
    a.y = 0;
    a.len = 4;
    a.ret = kAcross;
    a.rc = 3;
    Vejstop end;  // x = -1: the end marker
    Vejstop after = a;  // past the end marker: left alone
    route.append(a);
    route.append(end);
    route.append(after);
    const Kpoint before = doc;

    GridEditing::transpose(doc, route);
    EXPECT_EQ(doc.width(), 3);
    EXPECT_EQ(doc.height(), 5);
    EXPECT_TRUE(doc.isClue(1, 1));
    EXPECT_EQ(doc.letterOf(2, 4), 'K');
    EXPECT_FALSE(doc.cell(3, 2).bottomBorder);
    EXPECT_FALSE(doc.cell(1, 5).rightBorder);
    EXPECT_EQ(route.stops()[0].x, 0);
    EXPECT_EQ(route.stops()[0].y, 1);
    EXPECT_EQ(route.stops()[0].ret, kDown);
    EXPECT_EQ(route.stops()[0].rc, 3);
    EXPECT_EQ(route.stops()[2].x, 1);
    EXPECT_EQ(route.stops()[2].ret, kAcross);

    GridEditing::transpose(doc, route);
    EXPECT_EQ(doc, before);
    EXPECT_EQ(route.stops()[0].x, 1);
    EXPECT_EQ(route.stops()[0].y, 0);
    EXPECT_EQ(route.stops()[0].ret, kAcross);
}

// With the last argument false nothing is typed, and Refused is returned. Otherwise a letter is
// stored in the language's folded form and the cursor moves right. After 'ñ' and a space the
// cursor stands at column 3 on the clue cell, so 'b' gives ClueCell and the clue keeps its text.
TEST(GridEditingTest, TypingFoldsLettersAndRefusesClueCells) {
    ScriptedHost host;
    Language spanish;
    spanish.setLanguage(Language::kSpanish, host);
    Kpoint doc(3, 3);
    doc.setClue(3, 1, "??");
    GridCursor c;
    EXPECT_EQ(GridEditing::typeChar(doc, c, 'a', spanish, false), Beep::Refused);
    EXPECT_EQ(doc.letterOf(1, 1), '\0');
    EXPECT_EQ(GridEditing::typeChar(doc, c, 0xF1 /* ñ */, spanish, true), Beep::None);
    EXPECT_EQ(static_cast<unsigned char>(doc.letterOf(1, 1)), spanish.foldLetter(0xF1));
    EXPECT_EQ(GridEditing::typeChar(doc, c, ' ', spanish, true), Beep::None);
    EXPECT_EQ(doc.letterOf(2, 1), ' ');
    EXPECT_EQ(c.col, 3);
    EXPECT_EQ(GridEditing::typeChar(doc, c, 'b', spanish, true), Beep::ClueCell);
    EXPECT_EQ(doc.cell(3, 1).text, "??");
    // A character that is no letter changes nothing.
    c = GridCursor{1, 2, false};
    EXPECT_EQ(GridEditing::typeChar(doc, c, '7', spanish, true), Beep::None);
    EXPECT_EQ(doc.letterOf(1, 2), '\0');
    EXPECT_EQ(c.col, 1);
}

// Shrinking the grid leaves the cursor at (10,10), yet typing and Delete act at (4,4). Delete
// leaves a space, not an empty cell.
TEST(GridEditingTest, ACursorLeftOutsideByAShrinkKeepsToTheGrid) {
    ScriptedHost host;
    Language lang;
    Kpoint doc(10, 10);
    GridCursor c{10, 10, false};
    doc.resize(4, 4);
    EXPECT_EQ(GridEditing::typeChar(doc, c, 'A', lang, true), Beep::None);
    EXPECT_EQ(doc.letterOf(4, 4), 'A');
    EXPECT_EQ(GridEditing::keyDown(doc, c, GridKey::Delete, true), Beep::None);
    EXPECT_EQ(doc.letterOf(4, 4), ' ');
}

}  // namespace
}  // namespace bv
