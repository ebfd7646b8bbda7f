#pragma once
// ShortWords: a language's list of short crossword answers, written by this
// project as data (`data/words/<dictionary name>.txt`, e.g. spanish.txt), each
// with its score and its conventional clue. See docs/file-formats.md.
//
// The file: UTF-8 text; the first line "brisvane short words 1"; then lines
// "WORD;SCORE;CLUE" (the clue is the rest of the line and may hold ';'),
// blank lines and "#" comment lines. A word on several lines gathers their
// clues (their scores must agree). Words are kept in upper case.
//
// Failure: load/parse answer false, with the reason, for a file that cannot be
// read or lacks the first line; then the list is empty. A bad line (no two
// ';', a word that is empty, longer than kMaxLetters or holds a blank, digit or
// punctuation, a score that is no whole number 0-100, an empty or over-long
// clue, control characters, invalid UTF-8, a second different score) is
// reported in problems() as "line N: ..." and skipped; the rest stays.
//
// Threads: const members from any number of threads; load/parse alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bv::lex {

class ShortWords {
public:
    struct Entry {
        std::string word;                // upper case, UTF-8
        int score = 0;                   // 0-100
        std::vector<std::string> clues;  // at least one, in file order
    };

    static constexpr std::string_view kFirstLine = "brisvane short words 1";
    static constexpr std::size_t kMaxLetters = 8;
    static constexpr std::size_t kMaxClueBytes = 200;

    bool load(const std::string& path, std::string* error = nullptr);
    bool parse(std::string_view bytes, std::string* error = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry of a word in any case; nullptr when the list lacks it.
    const Entry* find(std::string_view word) const;
    // "line N: reason" for every line skipped (UTF-8; the line's text is not repeated).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<Entry> entries_;
    std::vector<std::size_t> sorted_;  // entry numbers by word
    std::vector<std::string> problems_;
};

}  // namespace bv::lex
