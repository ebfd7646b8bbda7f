#include "clues/ClueFit.h"

#include <vector>

namespace bv {

namespace {

size_t charsOf(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

int clueLines(std::string_view utf8, int columns) {
    if (columns < 1) columns = 1;
    const auto width = static_cast<size_t>(columns);
    int lines = 0;
    size_t used = 0;  // characters on the current line
    size_t i = 0;
    while (i < utf8.size()) {
        while (i < utf8.size() && (utf8[i] == ' ' || utf8[i] == '\t' || utf8[i] == '\n')) ++i;
        const size_t start = i;
        while (i < utf8.size() && utf8[i] != ' ' && utf8[i] != '\t' && utf8[i] != '\n') ++i;
        if (i == start) break;
        size_t word = charsOf(utf8.substr(start, i - start));
        if (lines > 0 && used + 1 + word <= width) {
            used += 1 + word;
            continue;
        }
        // A new line; a word too long for one goes on over the next lines.
        ++lines;
        while (word > width) {
            word -= width - 1;  // the line ends with a hyphen
            ++lines;
        }
        used = word;
    }
    return lines;
}

bool clueFitsCell(std::string_view utf8, bool sharedCell) {
    const int room = sharedCell ? kFitLines / 2 : kFitLines;
    return clueLines(utf8) <= room;
}

}  // namespace bv
