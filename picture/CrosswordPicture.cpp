/*
 * Builds CrosswordPicture values from a crossword document or from the bytes of a basic crossword
 * file, and derives which clue cells serve answers and where picture areas lie. gridOf copies the
 * cells alone; fromDocument adds the served flags and the clue texts found by findAnswers and
 * cluesOf; fromBasicText checks the size line and rows, then marks the served answers. readFile
 * tells the two formats apart by the second line. pictureAreas depends on the served flags, so
 * markServedAnswers must run first.
 */
#include "picture/CrosswordPicture.h"

#include "documents/Answers.h"

#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>

namespace bv {

namespace {

// Trims blanks only, not tabs, and needs the whole field to be a number; e.g. " 15 " gives 15,
// "15x" fails.
bool parseSide(std::string_view s, int& out) {
    while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool sizeLine(std::string_view line, int& w, int& h) {
    const auto tab = line.find('\t');
    // A line without a tab is not a size line.
    if (tab == std::string_view::npos) return false;
    return parseSide(line.substr(0, tab), w) && parseSide(line.substr(tab + 1), h);
}

}  // namespace

CrosswordPicture CrosswordPicture::gridOf(const Kpoint& doc) {
    CrosswordPicture p;
    p.width = doc.width();
    p.height = doc.height();
    p.cells.resize(static_cast<size_t>(p.width * p.height));
    for (int row = 0; row < p.height; ++row)
        for (int col = 0; col < p.width; ++col) {
            Cell& c = p.cells[static_cast<size_t>(row * p.width + col)];
            // Document cells are 1-based, the picture's 0-based.
            const Felt& f = doc.cell(col + 1, row + 1);
            c.clue = f.isClue;
            // Clue cells never keep a letter.
            c.letter = c.clue ? 0 : Kpoint::letterOf(f);
            c.rightBorder = f.rightBorder;
            c.bottomBorder = f.bottomBorder;
        }
    return p;
}

CrosswordPicture CrosswordPicture::fromDocument(const Kpoint& doc) {
    CrosswordPicture p = gridOf(doc);
    p.markServedAnswers();
    const AnswerList list = findAnswers(doc);
    const auto clues = cluesOf(doc, list);
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        if (!a.hasClueCell) continue;
        // The answer's clue cell is 1-based; clues is indexed like list.answers, and the answer's
        // direction picks the slot.
        Cell& c = p.cells[static_cast<size_t>((a.clueRow - 1) * p.width + a.clueColumn - 1)];
        (a.direction == Answer::Direction::Across ? c.acrossClue : c.downClue) = clues[i];
    }
    return p;
}

std::optional<CrosswordPicture> CrosswordPicture::fromBasicText(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<CrosswordPicture> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const auto lines = TextFile::splitLines(bytes);
    int w = 0, h = 0;
    if (lines.empty() || !sizeLine(lines[0], w, h)) return fail("no size line");
    // The side limits also keep w·h small for the resize below.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return fail("size out of range");
    if (lines.size() < static_cast<size_t>(h) + 1) return fail("file ends before the last row");
    CrosswordPicture p;
    p.width = w;
    p.height = h;
    p.cells.resize(static_cast<size_t>(w * h));
    for (int row = 0; row < h; ++row) {
        const std::string& line = lines[static_cast<size_t>(row) + 1];
        for (int col = 0; col < w; ++col) {
            // Short rows read as blanks, so every cell gets a value.
            const char ch = col < static_cast<int>(line.size()) ? line[static_cast<size_t>(col)] : ' ';
            Cell& c = p.cells[static_cast<size_t>(row * w + col)];
            c.clue = ch == '#';
            // '#' and a blank both leave letter 0; any other byte is kept as the letter.
            c.letter = c.clue || ch == ' ' ? 0 : ch;
        }
    }
    p.markServedAnswers();
    return p;
}

std::optional<CrosswordPicture> CrosswordPicture::readBasicFile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    return fromBasicText(bytes, error);
}

std::optional<CrosswordPicture> CrosswordPicture::readFile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        if (error) *error = "cannot read the file";
        return std::nullopt;
    }
    // A crossword document also starts with "width\theight", but its second
    // line opens a column block.
    const auto lines = TextFile::splitLines(bytes);
    // Fewer than two lines, or a second line not opening with BEGIN, goes to the basic parser,
    // which gives its own reasons.
    if (lines.size() < 2 || lines[1].rfind("BEGIN", 0) != 0) return fromBasicText(bytes, error);
    ScriptedHost quiet;
    Kpoint doc;
    // The predicate passed to the reader accepts bytes above a blank other than '#'.
    if (!doc.readCrosswordText(bytes, quiet, [](unsigned char b) { return b > ' ' && b != '#'; })) {
        if (error) *error = "not a crossword file";
        return std::nullopt;
    }
    return fromDocument(doc);
}

}  // namespace bv

namespace bv {

void CrosswordPicture::markServedAnswers() {
    auto letterAt = [this](int col, int row) {
        return col >= 0 && row >= 0 && col < width && row < height && !at(col, row).clue;
    };
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            Cell& c = cells[static_cast<size_t>(row * width + col)];
            // A clue cell serves a direction when the next two cells that way are letter cells
            // inside the grid; e.g. in a 10-wide grid a clue at column 8 cannot serve across,
            // column 10 being outside. Letter cells get false for both.
            c.servesAcross = c.clue && letterAt(col + 1, row) && letterAt(col + 2, row);
            c.servesDown = c.clue && letterAt(col, row + 1) && letterAt(col, row + 2);
        }
}

}  // namespace bv

namespace bv {

std::vector<CrosswordPicture::Area> CrosswordPicture::pictureAreas() const {
    std::vector<Area> out;
    if (width < 2 || height < 2) return out;
    // Free cells are clue cells serving nothing; each round takes the largest free rectangle and
    // clears its cells.
    std::vector<char> free(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        free[i] = cells[i].clue && !cells[i].servesAcross && !cells[i].servesDown ? 1 : 0;
    for (;;) {
        // The largest rectangle of free cells (histogram of free runs above each row).
        Area best;
        std::vector<int> up(static_cast<size_t>(width), 0);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const size_t i = static_cast<size_t>(r * width + c);
                // up[c] counts the consecutive free cells ending at row r in column c.
                up[static_cast<size_t>(c)] = free[i] ? up[static_cast<size_t>(c)] + 1 : 0;
            }
            for (int c = 0; c < width; ++c) {
                int h = up[static_cast<size_t>(c)];
                // From each column the rectangle widens rightwards while the running minimum
                // height stays at least 2; its bottom is row r. E.g. up = 3, 2, 4 from column 0
                // gives width 1 (rejected), then areas 4 and 6.
                for (int c2 = c; c2 < width && h >= 2; ++c2) {
                    h = std::min(h, up[static_cast<size_t>(c2)]);
                    const int w = c2 - c + 1;
                    // Only a strictly larger area replaces the best, so on a tie the first found,
                    // lowest bottom row and then leftmost, is kept.
                    if (h >= 2 && w >= 2 && w * h > best.width * best.height)
                        best = Area{c, r - h + 1, w, h};
                }
            }
        }
        // best starts at zero size and any found rectangle is at least 2 wide, so this means none
        // was left.
        if (best.width < 2) break;
        out.push_back(best);
        // Clearing the chosen cells keeps the areas from overlapping and makes the loop end.
        for (int r = best.row; r < best.row + best.height; ++r)
            for (int c = best.col; c < best.col + best.width; ++c) free[static_cast<size_t>(r * width + c)] = 0;
    }
    return out;
}

}  // namespace bv
