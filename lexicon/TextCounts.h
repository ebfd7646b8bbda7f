#pragma once
// TextCounts: how often each word occurs in a running text (the training
// texts of dasher-data, `/usr/share/dasher/training_<lang>.txt`), counted by
// its lower-case form, with how often it was written in lower case (a proper
// name is almost always capitalised, a common word mostly not).
//
// A word is a run of letters: ASCII letters and every non-ASCII character
// (the accented letters of the languages read); digits, blanks and
// punctuation end it. The text is UTF-8 (invalid bytes end a word).
//
// Failure: load answers false with the reason when the file cannot be read.
// Threads: const members from any number of threads; load/parse alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bv::lex {

class TextCounts {
public:
    struct Count {
        std::uint32_t all = 0;    // occurrences in any case
        std::uint32_t lower = 0;  // occurrences written all in lower case
    };

    bool load(const std::string& path, std::string* error = nullptr);
    void parse(std::string_view utf8);

    // The counts of a word (any case); zeros when the text lacks it.
    Count countOf(std::string_view word) const;
    std::size_t distinctWords() const { return counts_.size(); }

private:
    std::unordered_map<std::string, Count> counts_;
};

}  // namespace bv::lex
