#pragma once
// GridEditing: what a click, a key or a typed character does to the model
// crossword in the grid view, and the grid commands of the "Cruci&grama"
// popup — without the window. The view reports input, its owner calls these
// and repaints; an answer other than Beep::None asks the owner for a signal.
//
// All functions work on the document and cursor they are given and keep the
// cursor inside the document. They never report through a Host (the size and
// zoom checks answer the message to show instead). Not thread-safe; the GUI
// thread calls them.
#include "dictionary/Language.h"
#include "documents/Kpoint.h"
#include "engine/Route.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv {

// The cursor cell (1-based) and the typing direction of the grid view.
struct GridCursor {
    int col = 1;
    int row = 1;
    bool typeDown = false;
    bool operator==(const GridCursor&) const = default;
};

enum class Beep {
    None,
    Refused,   // writing while editing is off: 200 Hz, 200 ms
    ClueCell,  // typing into a clue cell: 100 Hz, 100 ms
};

enum class GridKey { Right, Left, Down, Up, Backspace, Delete, Other };

// Plain transfer record of the size dialog: height and width as decimal text
// (at most 9 characters each).
struct Sizetrans {
    std::string height;
    std::string width;
};

struct GridEditing {
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 40;
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 30.0;
    static constexpr std::string_view kBadValueCaption = "Ha sido dado un valor erróneo";
    static constexpr std::string_view kClueMark = "??";

    // Right button on (col, row): a letter cell becomes a clue cell "??", a
    // clue cell a letter cell holding a blank. Refused while editing is off.
    // A cell outside the document changes nothing.
    static Beep toggleCell(Kpoint& doc, int col, int row, bool editMode);
    // Left button: the cursor moves to the cell (nothing outside the document).
    static void moveCursorTo(const Kpoint& doc, GridCursor& cursor, int col, int row);
    static Beep keyDown(Kpoint& doc, GridCursor& cursor, GridKey key, bool editMode);
    // A typed character (Windows-1252 byte). A letter of the language or a
    // blank is written (letters folded) and the cursor advances; anything else
    // does nothing.
    static Beep typeChar(Kpoint& doc, GridCursor& cursor, unsigned char ch, const Language& language,
                         bool editMode);

    // Swaps rows and columns of the document (every cell keeps kind, text,
    // layout and borders) and of every route stop up to the end marker, whose
    // direction is inverted as well.
    static void transpose(Kpoint& doc, Route& route);
    // Every letter cell gets a blank; clue cells keep their texts.
    static void clearLetters(Kpoint& doc);

    // The size dialog's check: the message to show for the first side out of
    // 2..40 (width first), nullopt when both are good (then `width` and
    // `height` are set).
    static std::optional<std::string> checkSize(const Sizetrans& t, int& width, int& height);
    // "El valor de %s debe ser entre %d y %d" filled in.
    static std::string rangeMessage(std::string_view what, int low, int high);

    // The zoom as the dialog shows it: 1.09 → "109.00", 1.2305 → "123.05".
    static std::string zoomText(double zoom);
    // The zoom an entry asks for (percent ÷ 100), or the message when it is
    // outside 5 % .. 3000 % (a text that is no number reads as 0).
    static std::optional<std::string> checkZoom(std::string_view text, double& zoom);
};

}  // namespace bv
