// The route editor's logic: stop corrections with their reports, the keys,
// insertion and deletion, and the lines it draws.
#include "engine/PictureModel.h"
#include "shell/commands/RouteEditor.h"
#include "platform/ScriptedHost.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

using Key = RouteEditor::Key;

Vejstop stopAt(int x, int y, int ret) {
    Vejstop s;
    s.x = x;
    s.y = y;
    s.ret = static_cast<std::int8_t>(ret);
    s.len = 1;
    return s;
}

Vejstop endMarker() { return Vejstop{}; }

// 5 x 4:
//   #....
//   #..#.
//   ##...
//   #....
const PictureModel kGrid({"#    ", "#  # ", "##   ", "#    "});

struct RouteEditorTest : ::testing::Test {
    ScriptedHost host;
    Route route;
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const auto& m : host.messages) out.push_back(m.caption);
        return out;
    }
};

TEST_F(RouteEditorTest, DownStopOnClueMovesDownAndStopsUnderTheClue) {
    // (3,1) is a clue cell in the middle of its column: one row down, and back
    // up no further than that row.
    route.append(stopAt(3, 1, kDown));
    RouteEditor ed(route, kGrid, host);
    auto line = ed.correctStop(route.stops()[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(route.stops()[0].y, 2);
    EXPECT_EQ(line->y0, 2);
    EXPECT_EQ(line->y1, 3);
    EXPECT_EQ(reports(), std::vector<std::string>{std::string(RouteEditor::kOnClueCaption)});
}

TEST_F(RouteEditorTest, AcrossStopOnClueInLastColumnReportedTwiceAndWrapped) {
    const PictureModel grid({"#   #", "#    "});
    route.append(stopAt(4, 0, kAcross));
    RouteEditor ed(route, grid, host);
    EXPECT_FALSE(ed.correctStop(route.stops()[0]));
    EXPECT_EQ(reports(), (std::vector<std::string>{std::string(RouteEditor::kOnClueCaption),
                                                   std::string(RouteEditor::kEdgeCaption)}));
    EXPECT_EQ(host.messages[1].text, RouteEditor::kEdgeText);
    EXPECT_EQ(route.stops()[0].x, 0);
    EXPECT_EQ(route.stops()[0].y, 1);
}

TEST_F(RouteEditorTest, MidWordStopDrawnFromFirstCellAndKeepsIt) {
    route.append(stopAt(3, 3, kAcross));
    route.append(endMarker());
    RouteEditor ed(route, kGrid, host);
    ASSERT_TRUE(ed.start());
    const auto frame = ed.drawFrame();
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].x0, 1);
    EXPECT_EQ(frame.lines[0].x1, 4);
    EXPECT_FALSE(frame.lines[0].erase);
    EXPECT_EQ(frame.positionText.rfind("La posición en la ruta no. 1 posición: (3,3 - Horizontal)", 0), 0u);  // written before the correction
    ed.finish();
    EXPECT_EQ(route.stops()[0].x, 1);
}

TEST_F(RouteEditorTest, NegativeStopReportedNotDrawn) {
    route.append(stopAt(-1, 2, kDown));
    route.append(stopAt(1, 0, kAcross));
    RouteEditor ed(route, kGrid, host);
    EXPECT_FALSE(ed.correctStop(route.stops()[0]));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, RouteEditor::kNegativeCaption);
}

TEST_F(RouteEditorTest, NoRoute) {
    RouteEditor ed(route, kGrid, host);
    EXPECT_FALSE(ed.start());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, RouteEditor::kNoRouteText);
}

TEST_F(RouteEditorTest, KeysMoveDeleteInsertAndType) {
    route.append(stopAt(1, 0, kAcross));
    route.append(stopAt(1, 1, kAcross));
    route.append(endMarker());
    RouteEditor ed(route, kGrid, host);
    ASSERT_TRUE(ed.start());
    ed.key(Key::Up);  // at the first stop: stays
    EXPECT_EQ(ed.current(), 0u);
    ed.key(Key::Down);
    EXPECT_EQ(ed.current(), 1u);
    ed.key(Key::Right);  // the next one is the end marker: stays
    EXPECT_EQ(ed.current(), 1u);
    // The frame erases nothing (the next is an end marker) and draws both.
    EXPECT_EQ(ed.drawFrame().lines.size(), 2u);
    ed.key(Key::Left);
    // Now the stop after the current one is erased first.
    auto frame = ed.drawFrame();
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_TRUE(frame.lines[0].erase);

    // Insert, then a vertical drag starting in cell (4, 2).
    ed.key(Key::Insert);
    EXPECT_TRUE(ed.wantsDrag());
    ed.insert(4, 2, kDown);
    EXPECT_EQ(ed.current(), 1u);
    EXPECT_EQ(route.stops()[1].x, 4);
    EXPECT_EQ(route.stops()[1].y, 2);
    EXPECT_EQ(route.stops()[1].ret, kDown);

    // F1 four times cycles Type 0 -> 1 -> 2 -> 3 -> 0.
    for (int expected : {1, 2, 3, 0}) {
        ed.key(Key::F1);
        EXPECT_EQ(route.stops()[1].Type, expected);
    }

    // Delete on the first stop makes the second the first.
    ed.key(Key::Up);
    ed.key(Key::Delete);
    EXPECT_EQ(ed.current(), 0u);
    EXPECT_EQ(route.stops()[0].x, 4);
    EXPECT_FALSE(ed.key(Key::Esc));
    ed.finish();
    EXPECT_EQ(route.stops()[0].nr, 1);
    EXPECT_EQ(route.stops()[1].nr, 2);
}

TEST(RouteEditorKeys, PressVersusRepeat) {
    struct Case {
        Key key;
        bool press, repeat, counts;
    } cases[] = {
        {Key::Down, true, false, false},  // the first press is ignored
        {Key::Down, true, true, true},    // auto-repeat while held
        {Key::Down, false, false, true},  // the release
        {Key::Esc, true, false, true},    // Esc acts on its press
        {Key::Esc, false, false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteEditor::keyCounts(c.key, c.press, c.repeat), c.counts);
}

}  // namespace
}  // namespace bv
