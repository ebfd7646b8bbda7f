#pragma once
// ClueSession: one crossword open in the designer — its document, its answers
// with their clue cells, the clues typed so far and the file they are saved to.
//
// Opening a basic crossword looks for the crossword file beside it (the basic
// file's name with ".ktd" added); when that file holds the same grid and
// letters its clues come back, otherwise the session starts without clues.
// Opening a crossword file (.ktd) works on that file itself.
//
// The page furniture (title, author, number) is kept in the crossword file's
// side file (PageFurniture::sidePath of savePath()); a side file that cannot
// be read is noted in furnitureNote() and the session starts without it.
//
// setClue refuses a clue that would make its clue cell's text longer than the
// format allows (1999 characters) and leaves the clues as they were. save()
// writes the crossword file atomically (a crash leaves the old file or the new
// one, never half of one), then the side file.
//
// A plain value with no Qt; the designer window owns the open one. One thread
// at a time.
#include "documents/Answers.h"
#include "documents/PageFurniture.h"

#include <optional>
#include <string>
#include <vector>

namespace bv {

class ClueSession {
public:
    // nullopt with a reason (UTF-8) when `path` cannot be read or is no crossword.
    static std::optional<ClueSession> open(const std::string& path, std::string* error = nullptr);

    const std::string& sourcePath() const { return source_; }
    const std::string& savePath() const { return savePath_; }
    const Kpoint& document() const { return doc_; }
    const AnswerList& answers() const { return list_; }
    const std::vector<std::string>& clues() const { return clues_; }
    // The document with the current clues in its clue cells.
    Kpoint cluedDocument() const;

    // False (clues unchanged) with a reason when the cell's text would be too
    // long or the clue has characters without a Windows-1252 form. The clue is
    // kept as the file will hold it (see clueForCell).
    bool setClue(size_t answer, const std::string& utf8, std::string* error = nullptr);
    bool dirty() const { return clues_ != saved_ || furniture_ != savedFurniture_; }

    const PageFurniture& furniture() const { return furniture_; }
    // Takes the fields cleaned (PageFurniture::clean).
    void setFurniture(const PageFurniture& furniture);
    const std::string& furnitureNote() const { return furnitureNote_; }
    size_t uncluedCount() const;

    // Writes the crossword file; false with a reason when it cannot be written.
    bool save(std::string* error = nullptr);
    // The answer that `column`, `row` (1-based) belongs to: for a letter cell
    // the across answer through it (down when there is none, or when
    // `preferDown`), for a clue cell the first answer it serves (the second
    // when `preferDown`). nullopt when there is none.
    std::optional<size_t> answerAt(int column, int row, bool preferDown = false) const;
    // Does the answer pass through the cell?
    bool covers(size_t answer, int column, int row) const;

private:
    std::string source_;
    std::string savePath_;
    Kpoint doc_;
    AnswerList list_;
    std::vector<std::string> clues_;
    std::vector<std::string> saved_;
    PageFurniture furniture_;
    PageFurniture savedFurniture_;
    std::string furnitureNote_;
};

}  // namespace bv
