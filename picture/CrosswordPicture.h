#pragma once
// CrosswordPicture: what a crossword looks like, reduced to what is drawn —
// width × height cells, each a clue cell or a letter cell with its letter
// (0 for an empty one). A clue cell also says which answers it serves (the
// across answer to its right, the down answer below it: runs of two or more
// letter cells) and, for a crossword document, the clues it holds for them and
// the cells' borders (a basic crossword has every border). It is taken from a
// crossword document (.ktd) or from a basic crossword file ("width\theight" and one row of letters and '#' per line).
//
// A plain value; letters are Windows-1252 bytes as the files hold them.
// Reading never throws: a malformed basic crossword answers nullopt with a
// reason in `error` (UTF-8, for messages). Sides are held to 1..50, the sizes a
// crossword document can have.
#include "documents/Kpoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct CrosswordPicture {
    static constexpr int kMaxSide = Kpoint::kMaxSide;

    struct Cell {
        bool clue = false;
        char letter = 0;  // Windows-1252; 0 or ' ' for an empty letter cell
        bool servesAcross = false;  // clue cells: an answer starts right of it
        bool servesDown = false;    // clue cells: an answer starts below it
        std::string acrossClue;     // UTF-8; "" when there is none
        std::string downClue;
        bool rightBorder = true;  // a line between this cell and the next to its right
        bool bottomBorder = true;  // a line between this cell and the one below
        bool operator==(const Cell&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<Cell> cells;  // row by row

    const Cell& at(int col, int row) const { return cells[static_cast<size_t>(row * width + col)]; }

    static CrosswordPicture fromDocument(const Kpoint& doc);
    // The cells alone — clue or letter, letters and borders — without the
    // answers served or their clues: what the grid view shows, cheap enough to
    // take on every paint.
    static CrosswordPicture gridOf(const Kpoint& doc);
    // The bytes of a basic crossword file (CRLF or LF line ends). A row shorter
    // than the width is padded with blanks (a cell no slot covered may have been
    // written as a blank at the end of a line); a missing row, a bad size line
    // or a side outside 1..50 is an error.
    static std::optional<CrosswordPicture> fromBasicText(std::string_view bytes, std::string* error = nullptr);
    static std::optional<CrosswordPicture> readBasicFile(const std::string& path, std::string* error = nullptr);
    // Reads either kind: a file whose first line is the basic size line is a
    // basic crossword, anything else is read as a crossword document.
    static std::optional<CrosswordPicture> readFile(const std::string& path, std::string* error = nullptr);

    // Sets servesAcross / servesDown of every clue cell from the cells.
    void markServedAnswers();

    // A block of clue cells that serve no answer, at least 2 × 2: the model's
    // place for a picture. (0-based cells.)
    struct Area {
        int col = 0, row = 0, width = 0, height = 0;
        bool contains(int c, int r) const { return c >= col && r >= row && c < col + width && r < row + height; }
        bool operator==(const Area&) const = default;
    };
    // The picture areas: the largest rectangle of serving-nothing clue cells,
    // then the largest of the rest, while one of at least 2 × 2 is left.
    // Needs servesAcross / servesDown marked.
    std::vector<Area> pictureAreas() const;

    bool operator==(const CrosswordPicture&) const = default;
};

}  // namespace bv
