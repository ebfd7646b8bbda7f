/*
 * Opens a crossword, either basic text or the crossword text format, as a session for editing its
 * clues. open reads the grid, prefers a saved ".ktd" beside a basic file when its grid matches,
 * lists the answers and their clues, and records the clues and page furniture as last saved.
 * setClue tries each new clue in a copy before keeping it; save writes the clued document
 * atomically, then the furniture side file only when it changed; answerAt maps a cell to an
 * answer.
 */
#include "plavetta/ClueSession.h"

#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

namespace bv {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::optional<Kpoint> readAny(const std::string& path, bool* basic, std::string* error) {
    std::string bytes;
    // The reason TextFile::read gives is not passed on; the error says only that the file could
    // not be read.
    if (!TextFile::read(path, bytes)) {
        fail(error, "cannot read the file");
        return std::nullopt;
    }
    *basic = isBasicText(bytes);
    if (*basic) return documentFromBasicText(bytes, error);
    ScriptedHost quiet;
    Kpoint doc;
    if (!doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; })) {
        fail(error, "not a crossword file");
        return std::nullopt;
    }
    return doc;
}

bool sameGrid(const Kpoint& a, const Kpoint& b) {
    // Grids of different sizes never match; otherwise every cell, counted from 1, must agree in
    // being a clue cell and in its letter.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int x = 1; x <= a.width(); ++x)
        for (int y = 1; y <= a.height(); ++y)
            if (a.isClue(x, y) != b.isClue(x, y) || a.letterOf(x, y) != b.letterOf(x, y)) return false;
    return true;
}

}  // namespace

std::optional<ClueSession> ClueSession::open(const std::string& path, std::string* error) {
    bool basic = false;
    auto doc = readAny(path, &basic, error);
    if (!doc) return std::nullopt;
    ClueSession s;
    s.source_ = path;
    // A basic text file is never overwritten: "grid.txt" saves as "grid.txt.ktd".
    s.savePath_ = basic ? path + ".ktd" : path;
    s.doc_ = std::move(*doc);
    if (basic && TextFile::isReadableFile(s.savePath_)) {
        bool alsoBasic = true;
        std::string ignored;
        // A saved file that fails to read, or that is itself basic text, is ignored along with its
        // error.
        auto saved = readAny(s.savePath_, &alsoBasic, &ignored);
        // The grid of a saved file that no longer matches (a new crossword of
        // the same name) is not taken: its clues would belong to other words.
        if (saved && !alsoBasic && sameGrid(*saved, s.doc_)) s.doc_ = std::move(*saved);
    }
    s.list_ = findAnswers(s.doc_);
    s.clues_ = cluesOf(s.doc_, s.list_);
    // The clues as last saved start equal to the clues, so a fresh session has nothing unsaved.
    s.saved_ = s.clues_;
    if (auto f = PageFurniture::read(PageFurniture::sidePath(s.savePath_), &s.furnitureNote_)) s.furniture_ = *f;
    s.savedFurniture_ = s.furniture_;
    return s;
}

void ClueSession::setFurniture(const PageFurniture& furniture) {
    furniture_ = {PageFurniture::clean(furniture.title), PageFurniture::clean(furniture.author),
                  PageFurniture::clean(furniture.number)};
}

Kpoint ClueSession::cluedDocument() const {
    Kpoint d = doc_;
    // The clues go into a copy; doc_ itself never holds them.
    writeClues(d, list_, clues_);
    return d;
}

bool ClueSession::setClue(size_t answer, const std::string& utf8, std::string* error) {
    if (answer >= clues_.size()) return fail(error, "no such answer");
    // Works on a copy, so a refused clue leaves clues_ unchanged.
    auto clues = clues_;
    bool lossless = true;
    // lossless turns false when a character of the clue has no form a crossword file can hold.
    clues[answer] = Cp1252::toUtf8(clueForCell(utf8, &lossless));
    if (!lossless) return fail(error, "the clue has characters a crossword file cannot hold");
    Kpoint probe = doc_;
    // A trial write finds a clue cell that would exceed Felt::kMaxText before anything is kept.
    const ClueWrite w = writeClues(probe, list_, clues);
    if (!w.ok)
        return fail(error, "the clue cell would hold " + std::to_string(w.bytes) +
                               " characters; a clue cell holds at most " + std::to_string(Felt::kMaxText));
    clues_ = std::move(clues);
    return true;
}

size_t ClueSession::uncluedCount() const {
    size_t n = 0;
    for (const auto& c : clues_) n += c.empty();
    return n;
}

bool ClueSession::save(std::string* error) {
    const Kpoint d = cluedDocument();
    std::string why;
    if (!TextFile::writeAtomic(savePath_, d.crosswordText(), &why)) return fail(error, why);
    // The clues count as saved once the crossword is written, even if the furniture write below
    // fails.
    saved_ = clues_;
    if (furniture_ != savedFurniture_) {
        if (!furniture_.write(PageFurniture::sidePath(savePath_), &why)) return fail(error, why);
        savedFurniture_ = furniture_;
    }
    return true;
}

std::optional<size_t> ClueSession::answerAt(int column, int row, bool preferDown) const {
    if (!doc_.contains(column, row)) return std::nullopt;
    if (doc_.isClue(column, row)) {
        const auto served = list_.servedBy(column, row);
        if (served.empty()) return std::nullopt;
        // A clue cell gives the first answer it serves, or the second when preferDown is set and
        // it serves two.
        return preferDown && served.size() > 1 ? served[1] : served[0];
    }
    std::optional<size_t> across, down;
    for (size_t i = 0; i < list_.answers.size(); ++i) {
        if (!covers(i, column, row)) continue;
        (list_.answers[i].direction == Answer::Direction::Across ? across : down) = i;
    }
    if (preferDown && down) return down;
    return across ? across : down;
}

bool ClueSession::covers(size_t answer, int column, int row) const {
    const Answer& a = list_.answers[answer];
    if (a.direction == Answer::Direction::Across)
        return row == a.row && column >= a.column && column < a.column + a.length;
    return column == a.column && row >= a.row && row < a.row + a.length;
}

}  // namespace bv
