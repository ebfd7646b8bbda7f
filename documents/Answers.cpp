/*
 * Finds a grid's answers and moves clue texts between them and their clue cells. findAnswers scans
 * cells in reading order and follows a run across and down from each letter cell that has no
 * letter cell before it in that direction. servedBy links a clue cell to its answers, across
 * first. cluesOf uses it to split a two-answer cell's text at its first line break, and writeClues
 * joins the two clues the same way. clueForCell turns one UTF-8 clue into cell bytes, and
 * isBasicText and documentFromBasicText handle the simple one-row-per-line format.
 */
#include "documents/Answers.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace bv {

namespace {

// contains is tested first, so coordinates just off the grid count as non-letters and isClue is
// never asked about them; findAnswers relies on this to test the cell before and after a run
// without its own bounds checks.
bool isLetterCell(const Kpoint& doc, int x, int y) { return doc.contains(x, y) && !doc.isClue(x, y); }

char shownLetter(const Kpoint& doc, int x, int y) {
    const char c = doc.letterOf(x, y);
    // An empty letter cell gives 0 from letterOf; a blank stands in for it, so word keeps one
    // character per cell and its size matches length.
    return c == 0 ? ' ' : c;
}

// Only spaces are trimmed; a text of nothing but spaces becomes empty.
std::string trimBlanks(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool parseSide(std::string_view s, int& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    // Blanks around the number are allowed, but from_chars must use up the rest: "15" passes,
    // "15x" and "+15" fail.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string Answer::where() const {
    return std::to_string(column) + "," + std::to_string(row) +
           (direction == Direction::Across ? " across" : " down");
}

std::vector<size_t> AnswerList::servedBy(int column, int row) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < answers.size(); ++i) {
        const Answer& a = answers[i];
        if (a.hasClueCell && a.clueColumn == column && a.clueRow == row) out.push_back(i);
    }
    // The comparator only moves an across answer ahead of a down one; the stable sort keeps index
    // order for everything else.
    std::stable_sort(out.begin(), out.end(), [&](size_t l, size_t r) {
        return answers[l].direction == Answer::Direction::Across && answers[r].direction != Answer::Direction::Across;
    });
    return out;
}

AnswerList findAnswers(const Kpoint& doc) {
    AnswerList list;
    for (int y = 1; y <= doc.height(); ++y) {
        for (int x = 1; x <= doc.width(); ++x) {
            if (!isLetterCell(doc, x, y)) continue;
            for (auto dir : {Answer::Direction::Across, Answer::Direction::Down}) {
                const int dx = dir == Answer::Direction::Across ? 1 : 0;
                const int dy = 1 - dx;
                // A run starts only where the previous cell in this direction is not a letter
                // cell: an across run through (2,1) and (3,1) is counted once, from (2,1).
                if (isLetterCell(doc, x - dx, y - dy)) continue;  // not the first letter
                Answer a;
                a.direction = dir;
                a.column = x;
                a.row = y;
                for (int cx = x, cy = y; isLetterCell(doc, cx, cy); cx += dx, cy += dy) {
                    a.word += shownLetter(doc, cx, cy);
                    ++a.length;
                }
                // A lone letter between clue cells is no across answer, but the same cell may
                // still start a down answer on the next pass of the loop.
                if (a.length < 2) continue;
                // The cell before the start is a non-letter, so when it lies inside the grid it is
                // this answer's clue cell; it lies outside only at the left or top edge.
                a.hasClueCell = doc.contains(x - dx, y - dy);
                if (a.hasClueCell) {
                    a.clueColumn = x - dx;
                    a.clueRow = y - dy;
                } else {
                    // The index is taken before the push, so it equals the answer's position in
                    // answers.
                    list.withoutClueCell.push_back(list.answers.size());
                }
                list.answers.push_back(std::move(a));
            }
        }
    }
    return list;
}

std::vector<std::string> cluesOf(const Kpoint& doc, const AnswerList& list) {
    std::vector<std::string> clues(list.answers.size());
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        // An answer whose serving cell is not a clue cell gets "".
        if (!a.hasClueCell || !doc.isClue(a.clueColumn, a.clueRow)) continue;
        const std::string& text = doc.cell(a.clueColumn, a.clueRow).text;
        const auto served = list.servedBy(a.clueColumn, a.clueRow);
        std::string mine;
        if (served.size() < 2) {
            mine = text;
            std::replace(mine.begin(), mine.end(), '\n', ' ');
        } else {
            const auto nl = text.find('\n');
            const bool across = a.direction == Answer::Direction::Across;
            // For a two-answer cell holding "A\nB", across gets "A" and down gets "B". Without a
            // line break, across gets the whole text and down gets "". Further breaks in the down
            // part become blanks.
            if (nl == std::string::npos)
                mine = across ? text : std::string();
            else
                mine = across ? text.substr(0, nl) : text.substr(nl + 1);
            std::replace(mine.begin(), mine.end(), '\n', ' ');
        }
        std::replace(mine.begin(), mine.end(), '\r', ' ');
        // Trimming happens on the Windows-1252 bytes, before the text is converted to UTF-8.
        clues[i] = Cp1252::toUtf8(trimBlanks(mine));
    }
    return clues;
}

std::string clueForCell(std::string_view utf8Clue, bool* lossless) {
    std::string text = Cp1252::fromUtf8(utf8Clue, lossless);
    bool open = true;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Zero bytes are dropped because setClue and the writer cut a clue cell's text at the
        // first zero byte.
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
        else if (c == '\0')
            continue;
        // Straight quotes alternate between opening and closing, so `say "hi"` gets an opening
        // mark before h and a closing one after it.
        if (c == '"') {
            out += static_cast<char>(open ? 0x93 : 0x94);  // “ and ”
            open = !open;
            continue;
        }
        out += c;
    }
    return trimBlanks(std::move(out));
}

ClueWrite writeClues(Kpoint& doc, const AnswerList& list, const std::vector<std::string>& clues) {
    ClueWrite result;
    struct CellText {
        int x, y;
        std::string text;
    };
    std::vector<CellText> texts;
    for (size_t i = 0; i < list.answers.size(); ++i) {
        const Answer& a = list.answers[i];
        // When clues has fewer entries than there are answers, the missing ones count as empty.
        const std::string clue = i < clues.size() ? clueForCell(clues[i]) : std::string();
        if (!a.hasClueCell) {
            if (!clue.empty()) result.unplaced.push_back(i);
            continue;
        }
        const auto served = list.servedBy(a.clueColumn, a.clueRow);
        // servedBy always includes i, so front() exists. Only the cell's first answer, the across
        // one when there is one, writes the cell, so each cell is written once with both clues.
        if (served.front() != i) continue;  // written with the cell's first answer
        std::string text = clue;
        if (served.size() > 1) {
            const std::string second = served[1] < clues.size() ? clueForCell(clues[served[1]]) : std::string();
            // If the across clue is empty and the down clue is "B", the text is "\nB", and cluesOf
            // still gives "B" to the down answer.
            if (!second.empty()) text += "\n" + second;
        }
        // Every text is checked before any cell changes; texts are gathered first so that a
        // failure leaves doc untouched.
        if (text.size() > Felt::kMaxText) {
            result.ok = false;
            result.column = a.clueColumn;
            result.row = a.clueRow;
            result.bytes = text.size();
            return result;
        }
        texts.push_back({a.clueColumn, a.clueRow, std::move(text)});
    }
    for (const CellText& t : texts) {
        Felt& f = doc.cell(t.x, t.y);
        // Writing f directly skips setClue, which would turn quotes into apostrophes.
        f.isClue = true;  // the text is already free of quotes and zero bytes
        f.text = t.text;
    }
    return result;
}

bool isBasicText(std::string_view bytes) {
    // Only the first 512 bytes are looked at. Text with fewer than two lines counts as basic.
    const auto lines = TextFile::splitLines(bytes.substr(0, std::min<size_t>(bytes.size(), 512)));
    return lines.size() < 2 || !lines[1].starts_with("BEGIN");
}

std::optional<Kpoint> documentFromBasicText(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Kpoint> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const auto lines = TextFile::splitLines(bytes);
    int w = 0, h = 0;
    // The size line is "width\theight", e.g. "15\t10"; blanks around each side are allowed.
    const auto tab = lines.empty() ? std::string::npos : lines[0].find('\t');
    if (tab == std::string::npos || !parseSide(std::string_view(lines[0]).substr(0, tab), w) ||
        !parseSide(std::string_view(lines[0]).substr(tab + 1), h))
        return fail("no size line");
    if (w < 1 || h < 1 || w > Kpoint::kMaxSide || h > Kpoint::kMaxSide) return fail("size out of range");
    // The size line plus h rows are needed; lines after those are ignored.
    if (lines.size() < static_cast<size_t>(h) + 1) return fail("file ends before the last row");
    Kpoint doc(w, h);
    for (int y = 1; y <= h; ++y) {
        const std::string& line = lines[static_cast<size_t>(y)];
        for (int x = 1; x <= w; ++x) {
            // Positions past the end of a short row read as blanks and become empty letter cells.
            const char c = static_cast<size_t>(x - 1) < line.size() ? line[static_cast<size_t>(x - 1)] : ' ';
            if (c == '#')
                doc.setClue(x, y, "");
            else
                doc.setLetter(x, y, c == ' ' ? 0 : c);
        }
    }
    doc.setUntitled(false);
    return doc;
}

}  // namespace bv
