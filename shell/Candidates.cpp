/*
 * Finds the word slot through a grid cell, lists the dictionary words that fit it, and writes a
 * chosen word into the grid. runThrough finds a run's start and length, and patternOf turns its
 * cells into letter codes. candidatesAt uses both for the slot and for each crossing slot, builds
 * per-cell allowed-letter sets, walks the dictionary's lists for the slot's length and ranks the
 * matches. GridUndo keeps whole-grid letter snapshots that undo writes back into non-clue cells.
 */
#include "shell/Candidates.h"

#include "documents/Answers.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>

namespace bv {

namespace {

// A cell holding 0 or a space has no letter yet and is treated as open.
bool open(char letter) { return letter == 0 || letter == ' '; }

// The run of letter cells through (col, row) in one direction: its first cell
// and length (1 when the cell stands alone).
std::pair<std::pair<int, int>, int> runThrough(const Kpoint& doc, int col, int row, bool down) {
    const int dx = down ? 0 : 1, dy = down ? 1 : 0;
    int x = col, y = row;
    // Walks back to the first cell after a clue cell or the edge, then counts forward; with a clue
    // at x 1 and letters at x 2 to 5, a cursor at x 4 gives start x 2 and length 4.
    while (doc.contains(x - dx, y - dy) && !doc.isClue(x - dx, y - dy)) {
        x -= dx;
        y -= dy;
    }
    int length = 0;
    for (int cx = x, cy = y; doc.contains(cx, cy) && !doc.isClue(cx, cy); cx += dx, cy += dy) ++length;
    return {{x, y}, length};
}

// Letter codes of a run, ' ' for open cells; nullopt when a cell holds a byte
// the language does not know.
std::optional<std::string> patternOf(const Kpoint& doc, int x, int y, bool down, int length,
                                     const Language& language) {
    std::string pattern;
    for (int i = 0; i < length; ++i) {
        const char b = doc.letterOf(x + (down ? 0 : i), y + (down ? i : 0));
        if (open(b)) {
            pattern += ' ';
            continue;
        }
        const unsigned char code = language.codeOf(static_cast<unsigned char>(b));
        // One byte the language does not know spoils the whole pattern, not just that cell.
        if (code == 0) return std::nullopt;
        pattern += static_cast<char>(code);
    }
    return pattern;
}

}  // namespace

std::optional<CandidateSlot> slotAt(const Kpoint& doc, int col, int row, bool down, const Language& language) {
    if (!doc.contains(col, row) || doc.isClue(col, row)) return std::nullopt;
    const auto [start, length] = runThrough(doc, col, row, down);
    if (length < BogPoint::kMinLength) return std::nullopt;
    CandidateSlot slot;
    slot.col = start.first;
    slot.row = start.second;
    slot.down = down;
    slot.length = length;
    auto pattern = patternOf(doc, slot.col, slot.row, down, length, language);
    // An unknown byte leaves the pattern empty, which candidatesAt reads as no words; a real
    // pattern is never empty, since the length is at least kMinLength.
    slot.pattern = pattern ? *pattern : std::string();
    return slot;
}

CandidateList candidatesAt(const Kpoint& doc, int col, int row, bool down, const BogPoint& dictionary,
                           std::size_t limit) {
    CandidateList out;
    const Language& language = dictionary.language();
    out.slot = slotAt(doc, col, row, down, language);
    // A slot that is too long or unreadable is still returned, with no words, so the panel can
    // show the slot.
    if (!out.slot || out.slot->pattern.empty() || out.slot->length > BogPoint::kMaxLength) return out;
    const CandidateSlot& slot = *out.slot;
    const int n = slot.length;

    // The letters each open cell may take so that its crossing slot keeps a word.
    std::array<LetterSet, BogPoint::kMaxLength> allowed;
    // All bits set means no constraint; known cells and cells without a crossing word keep it.
    allowed.fill(~LetterSet{0});
    for (int i = 0; i < n; ++i) {
        if (slot.pattern[static_cast<std::size_t>(i)] != ' ') continue;
        const int x = slot.col + (slot.down ? 0 : i), y = slot.row + (slot.down ? i : 0);
        const auto [start, length] = runThrough(doc, x, y, !slot.down);
        if (length < BogPoint::kMinLength) continue;  // no crossing word here
        LetterSet set = 0;
        // A crossing run longer than kMaxLength, or one with an unknown byte, keeps an empty set,
        // so every candidate is blocked at that cell.
        const auto cross = length <= BogPoint::kMaxLength
                               ? patternOf(doc, start.first, start.second, !slot.down, length, language)
                               : std::nullopt;
        if (cross) {
            // This is the cell's offset inside the crossing run, which is the position lettersAt
            // constrains.
            const int at = slot.down ? x - start.first : y - start.second;
            dictionary.ordstribe(length).lettersAt(cross->c_str(), at, length, set);
        }
        allowed[static_cast<std::size_t>(i)] = set;
    }

    // The words of the pattern: the list of its first known letter, or every
    // word (the position-0 lists of all letters) when none is known.
    const Ordstribe& words = dictionary.ordstribe(n);
    const std::size_t known = slot.pattern.find_first_not_of(' ');
    std::vector<Candidate> found;
    auto take = [&](const char* codes) {
        for (int i = 0; i < n; ++i) {
            const char p = slot.pattern[static_cast<std::size_t>(i)];
            // Only the low five bits are compared, so a letter code matches the pattern code with
            // the same value modulo 32; a mismatch skips the word.
            if (p != ' ' && ((codes[i] ^ p) & 31) != 0) return true;
        }
        Candidate c;
        c.score = dictionary.scores().scoreOf(std::string_view(codes, static_cast<std::size_t>(n)));
        for (int i = 0; i < n && !c.blocked; ++i)
            c.blocked = !(allowed[static_cast<std::size_t>(i)] & (LetterSet{1} << (codes[i] & 31)));
        c.word.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) c.word[static_cast<std::size_t>(i)] = language.externalOf(static_cast<unsigned char>(codes[i]));
        found.push_back(std::move(c));
        return true;
    };
    if (known != std::string::npos)
        words.walkList(static_cast<int>(known), slot.pattern[known] & 31, take);
    else
        for (int letter = 0; letter < 32; ++letter) words.walkList(0, letter, take);

    // Total and blocked count every fitting word before the list is cut to `limit`.
    out.total = found.size();
    out.blocked = static_cast<std::size_t>(std::count_if(found.begin(), found.end(), [](const Candidate& c) { return c.blocked; }));
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.word < b.word;
    };
    const std::size_t kept = std::min(limit, found.size());
    // Only the kept prefix is sorted: higher score first, ties broken by the word's bytes.
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(), better);
    found.resize(kept);
    out.words = std::move(found);
    return out;
}

bool placeCandidate(Kpoint& doc, const CandidateSlot& slot, const std::string& word) {
    // All cells are checked before any is written, so a failure leaves the document unchanged.
    if (static_cast<int>(word.size()) != slot.length) return false;
    for (int i = 0; i < slot.length; ++i) {
        const int x = slot.col + (slot.down ? 0 : i), y = slot.row + (slot.down ? i : 0);
        if (!doc.contains(x, y) || doc.isClue(x, y)) return false;
    }
    for (int i = 0; i < slot.length; ++i)
        doc.setLetter(slot.col + (slot.down ? 0 : i), slot.row + (slot.down ? i : 0), word[static_cast<std::size_t>(i)]);
    return true;
}

bool takeLettersFromBasicFile(Kpoint& doc, const std::string& path) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) return false;
    const std::optional<Kpoint> filled = documentFromBasicText(bytes);
    if (!filled || filled->width() != doc.width() || filled->height() != doc.height()) return false;
    for (int y = 1; y <= doc.height(); ++y)
        for (int x = 1; x <= doc.width(); ++x)
            if (!doc.isClue(x, y) && !filled->isClue(x, y)) doc.setLetter(x, y, filled->letterOf(x, y));
    return true;
}

void GridUndo::remember(const Kpoint& doc) {
    Step s;
    s.width = doc.width();
    s.height = doc.height();
    s.letters.reserve(static_cast<std::size_t>(s.width * s.height));
    for (int y = 1; y <= s.height; ++y)
        for (int x = 1; x <= s.width; ++x) s.letters += doc.isClue(x, y) ? '\0' : doc.letterOf(x, y);
    // At 100 steps the oldest is dropped before the new one is added.
    if (steps_.size() == kMaxSteps) steps_.erase(steps_.begin());
    steps_.push_back(std::move(s));
}

bool GridUndo::undo(Kpoint& doc) {
    if (steps_.empty()) return false;
    Step s = std::move(steps_.back());
    steps_.pop_back();
    // The step is already popped, so a step taken at another size is discarded rather than kept.
    if (s.width != doc.width() || s.height != doc.height()) return false;
    std::size_t i = 0;
    for (int y = 1; y <= s.height; ++y)
        for (int x = 1; x <= s.width; ++x, ++i)
            if (!doc.isClue(x, y)) doc.setLetter(x, y, s.letters[i]);
    return true;
}

}  // namespace bv
