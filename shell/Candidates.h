#pragma once
// Candidates: the words that fit the word slot at the grid view's cursor, for
// the desktop program's "Candidatos" panel.
//
// The slot is the run of letter cells through the cursor cell in the typing
// direction, from the clue cell (or edge) before it to the one after it; a run
// of one cell is no slot. Its pattern is the letters already in it (blank and
// empty cells are open). A candidate is a dictionary word of the slot's length
// that agrees with every letter there, with its score (WordScores::scoreOf).
// It is `blocked` when placing it would leave some crossing slot without any
// dictionary word: for every open cell of the slot the letters its crossing
// slot allows there are taken once (arc consistency, the complete search's
// domain test), so a check costs one letter-set test per cell. Candidates are
// ordered best score first, then alphabetically; blocked ones stay in the list.
//
// placeCandidate writes a word into the slot's cells (letters as the
// language shows them); GridUndo keeps the letters of the whole document
// before a change so that one step gives them back.
//
// Failures: a cursor on a clue cell, outside the document or on a run of one
// cell gives no slot; a cell whose byte is no letter of the language makes
// every word unfit (empty list). Nothing is reported.
//
// Threads: reads the document and dictionary it is given; the caller keeps
// both unchanged meanwhile (the GUI thread, while no run holds them).
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "documents/Kpoint.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bv {

struct CandidateSlot {
    int col = 1, row = 1;  // first cell, 1-based
    bool down = false;
    int length = 0;
    std::string pattern;   // letter codes, ' ' for an open cell
    bool complete() const { return pattern.find(' ') == std::string::npos; }
};

struct Candidate {
    std::string word;   // as the grid shows it (Windows-1252 bytes)
    int score = 0;
    bool blocked = false;  // leaves a crossing slot without any word
};

struct CandidateList {
    std::optional<CandidateSlot> slot;
    std::vector<Candidate> words;  // the best `limit`, in order
    std::size_t total = 0;         // every fitting word
    std::size_t blocked = 0;       // of them, those that block a crossing
};

// The slot through (col, row) in the direction given; nullopt for none.
std::optional<CandidateSlot> slotAt(const Kpoint& doc, int col, int row, bool down, const Language& language);

// The candidates of the slot at (col, row); at most `limit` words are kept.
CandidateList candidatesAt(const Kpoint& doc, int col, int row, bool down, const BogPoint& dictionary,
                           std::size_t limit = 500);

// Writes `word` (Windows-1252, the slot's length) into the slot's cells. False,
// with nothing changed, when its length differs or a cell is a clue cell.
bool placeCandidate(Kpoint& doc, const CandidateSlot& slot, const std::string& word);

// Copies into the letter cells of `doc` the letters of the basic crossword
// file at `path` (a fill of the same model, as a run saves it). False, with
// nothing changed, when the file cannot be read, is no basic crossword or has
// another size.
bool takeLettersFromBasicFile(Kpoint& doc, const std::string& path);

// The letters of a document, to go back one step.
class GridUndo {
public:
    // Keeps the letters of `doc` as they are now (before a change).
    void remember(const Kpoint& doc);
    bool canUndo() const { return !steps_.empty(); }
    // Gives the last kept letters back; false (nothing changed) when there are
    // none, or the document has another size since.
    bool undo(Kpoint& doc);
    void clear() { steps_.clear(); }

private:
    struct Step {
        int width = 0, height = 0;
        std::string letters;  // row by row, 0 for a clue cell or an empty one
    };
    std::vector<Step> steps_;
    static constexpr std::size_t kMaxSteps = 100;
};

}  // namespace bv
