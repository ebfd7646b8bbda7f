#pragma once
// WordLemmas: which words of a dictionary are forms of one lemma (TAPA and
// TAPAR, IZADA and IZADO), so that a crossword made at a score floor holds
// no two answers that share one.
//
// Made at import time from hunspell's lemmas of each spelling (lexicon/), and
// kept in a side file beside the dictionary file, "<dictionary>.lemmas"
// (docs/file-formats.md): UTF-8 text, LF line ends,
//     brisvane word lemmas 1
//     words 85833 check 2da2e82865072d67
//     TAPA;TAPAR
//     CASAS;CASA CASAR
//     end 2
// the second line naming the dictionary file as the scores side file does,
// then one line per word with the lemmas it is a form of (each a word in the
// dictionary's external form, upper case), and "end N". Every word counts as
// a lemma of itself, so TAPA (TAPA, TAPAR) and TAPAR (TAPAR) share TAPAR.
// Only words of kMinLetters or more take part: short answers are clued as
// themselves (DA and DI are both forms of dar).
//
// Failure: read() answers false with the reason for a missing file, one made
// for another dictionary file, a cut-off or damaged one; the table is then
// empty (no stem rule) and nothing else changes. write() answers false with
// the reason and leaves no partial file.
//
// Threads: const members from any number of threads; changes alone.
#include "dictionary/WordScores.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bv {

class BogPoint;
class Language;

class WordLemmas {
public:
    static constexpr std::string_view kHeader = "brisvane word lemmas 1";
    static constexpr std::size_t kMinLetters = 3;

    static std::string fileFor(const std::string& dicPath) { return dicPath + ".lemmas"; }
    // The check over a dictionary's words, as its dictionary file would give it.
    static WordScores::Check checkOf(const BogPoint& dictionary);

    // Records that the word (external form, Windows-1252) is a form of each
    // lemma (the same); lemmas equal to the word are left out; a word or
    // lemma shorter than kMinLetters is ignored.
    void add(const Language& language, std::string_view word, const std::vector<std::string>& lemmas);
    bool empty() const { return groups_.empty(); }
    // Drawn from nextDictionaryGeneration at every change (a cache of
    // derived tables compares it).
    std::uint64_t generation() const { return generation_; }
    std::size_t size() const { return lines_.size(); }

    // The lemma numbers of a word given in external form (folded by the
    // language): empty when it shares none.
    std::span<const std::uint32_t> groupsOf(const Language& language, std::string_view word) const;
    // Do two words share a lemma.
    bool share(const Language& language, std::string_view a, std::string_view b) const;

    bool write(const std::string& path, const WordScores::Check& check, const Language& language,
               std::string* why) const;
    bool read(const std::string& path, const WordScores::Check& check, const Language& language, std::string* why);

private:
    static std::string keyOf(const Language& language, std::string_view word);
    std::uint32_t idOf(const std::string& key);
    void link(const std::string& key, std::uint32_t id);

    std::unordered_map<std::string, std::uint32_t> ids_;               // lemma key -> number
    std::unordered_map<std::string, std::vector<std::uint32_t>> groups_;  // word key -> its lemma numbers
    std::vector<std::pair<std::string, std::vector<std::string>>> lines_;  // for write: word key, lemma keys
    std::unordered_map<std::string, std::size_t> lineOf_;                 // word key -> its line
    std::uint64_t generation_ = nextDictionaryGeneration();
};

}  // namespace bv
