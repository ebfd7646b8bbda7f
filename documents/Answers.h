#pragma once
// Answers: the words of a filled crossword and the clue cells that serve them,
// and the clue texts those cells carry.
//
// An answer is a run of two or more letter cells across or down. Its clue
// cell is the cell just before its first letter: left of an across answer,
// above a down answer. That cell is a clue cell whenever it exists, since a
// letter cell there would make the run longer; an answer starting at the
// grid's left (across) or top (down) edge has none, and is listed in
// `withoutClueCell` so that it is shown and reported, never dropped.
// With this rule one clue cell serves at most two answers (the across answer
// to its right and the down answer below it). A cell serving two carries both
// clues in its text, the across clue first, separated by a line break.
//
// Texts: letters are the document's Windows-1252 bytes; clues handed in and
// out are UTF-8 (converted here). Plain values and pure functions; callable
// from any thread.
#include "documents/Kpoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct Answer {
    enum class Direction { Across, Down };
    Direction direction = Direction::Across;
    int column = 0;  // first letter, 1-based
    int row = 0;
    int length = 0;
    std::string word;         // Windows-1252 letters; ' ' where a cell is empty
    bool hasClueCell = false;
    int clueColumn = 0;       // the serving clue cell, when hasClueCell
    int clueRow = 0;

    // "across" or "down" with the first cell, e.g. "3,1 across" (for messages).
    std::string where() const;
    bool operator==(const Answer&) const = default;
};

struct AnswerList {
    // All answers in reading order of their first cell (row, then column),
    // across before down at the same cell.
    std::vector<Answer> answers;
    std::vector<size_t> withoutClueCell;  // indexes into `answers`

    // The answers a clue cell serves (indexes, across first); empty for a cell
    // serving none.
    std::vector<size_t> servedBy(int column, int row) const;
};

AnswerList findAnswers(const Kpoint& doc);

// The clue of every answer as the clue cells hold it (UTF-8, "" when none):
// a cell serving two answers gives its first line to the across answer and
// the rest to the down answer; a cell serving one gives it its whole text
// with line breaks as blanks. Answers without a clue cell get "".
std::vector<std::string> cluesOf(const Kpoint& doc, const AnswerList& list);

// The outcome of writing clues into the clue cells.
struct ClueWrite {
    bool ok = true;
    // When !ok: the clue cell whose text would be too long and its length.
    int column = 0;
    int row = 0;
    size_t bytes = 0;
    // Answers that have a clue but no clue cell to hold it.
    std::vector<size_t> unplaced;
};

// A clue as a cell can hold it: UTF-8 in, Windows-1252 out, line breaks and
// tabs as blanks, blanks trimmed at both ends, a straight double quote as
// typographic quotes (the format cannot carry it). `lossless` says whether
// every character had a Windows-1252 form.
std::string clueForCell(std::string_view utf8Clue, bool* lossless = nullptr);

// Writes `clues` (one per answer, UTF-8) into the clue cells of `doc`. Nothing
// is changed when a cell's text would pass Felt::kMaxText bytes (the result
// says which). Cells serving answers whose clues are all empty become empty
// clue cells.
ClueWrite writeClues(Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues);

// A document from a basic crossword file ("width\theight", one row per line,
// '#' a clue cell, anything else the letter of a letter cell, a short row
// padded with empty letter cells): every cell with the default layout.
// nullopt with a reason when the size line is bad, a side is outside 1..50 or
// a row is missing.
std::optional<Kpoint> documentFromBasicText(std::string_view bytes, std::string* error = nullptr);

// True when the bytes look like a basic crossword file rather than a crossword
// file (whose second line opens a row with BEGIN).
bool isBasicText(std::string_view bytes);

}  // namespace bv
