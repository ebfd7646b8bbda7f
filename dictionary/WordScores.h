#pragma once
// WordScores: a score 0..100 for words of a dictionary, and the side file that
// keeps them beside a dictionary file.
//
// A word without a score counts as kDefault. Scores are keyed by the word's
// letter codes (code AND 31 per letter), so they follow a word through every
// spelling the language folds to the same letters.
//
// The side file "<dictionary file>.scores" (see docs/file-formats.md) is UTF-8
// text: a first line naming the format, a line with the number of words of the
// dictionary file and a check over them, one "WORD;SCORE" line per scored word,
// and a last line "end N" with the number of word lines. A file that is
// missing is no error (no scores); one that is cut off, damaged or made for
// another dictionary file is ignored as a whole with a reason, and the
// dictionary still reads.
//
// Scored word lists: a word-list line "word;score" gives the word a score; see
// parseScore for what a score may be.
//
// Threads: no shared state; a WordScores belongs to its dictionary and follows
// its thread rules (const questions from several threads, changes alone).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bv {

// Generation numbers of the dictionaries and their score tables: strictly
// increasing across the whole process. Callable from any thread.
std::uint64_t nextDictionaryGeneration();

class WordScores {
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 100;
    // A word no list scored: between the tiers of the shipped dictionaries.
    static constexpr int kDefault = 50;
    // The shipped dictionaries' tiers: a headword of the language's hunspell
    // dictionary, and any other form.
    static constexpr int kHeadword = 60;
    static constexpr int kOtherForm = 30;

    // `codes`: letter codes (any bits above the low five are ignored).
    void set(std::string_view codes, int score);
    std::optional<int> find(std::string_view codes) const;
    int scoreOf(std::string_view codes) const { return find(codes).value_or(kDefault); }
    void erase(std::string_view codes);
    void clear();
    bool empty() const { return map_.empty(); }
    std::size_t size() const { return map_.size(); }
    // A number drawn from `nextDictionaryGeneration` at every set, erase and
    // clear, and at every copy or move into this table (the word index compares it).
    std::uint64_t generation() const { return generation_; }

    WordScores() = default;
    WordScores(const WordScores& o) : map_(o.map_), generation_(nextDictionaryGeneration()) {}
    WordScores(WordScores&& o) noexcept : map_(std::move(o.map_)), generation_(nextDictionaryGeneration()) {}
    WordScores& operator=(const WordScores& o) {
        map_ = o.map_;
        generation_ = nextDictionaryGeneration();
        return *this;
    }
    WordScores& operator=(WordScores&& o) noexcept {
        map_ = std::move(o.map_);
        generation_ = nextDictionaryGeneration();
        return *this;
    }

    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, score] : map_) f(std::string_view(key), static_cast<int>(score));
    }

    // A score field of a scored list (blanks around it allowed): 0..100 in
    // decimal digits. nullopt with `why` set otherwise.
    static std::optional<int> parseScore(std::string_view text, std::string* why = nullptr);
    // The side file of the dictionary file at `dicPath`.
    static std::string sideFileFor(const std::string& dicPath);

    // The check over the words of a dictionary file: add every word (its
    // external bytes) once, in any order.
    struct Check {
        std::uint64_t words = 0;
        std::uint64_t sum = 0;
        void add(std::string_view word);
        bool operator==(const Check&) const = default;
    };

private:
    static std::string keyOf(std::string_view codes);
    std::unordered_map<std::string, std::uint8_t> map_;
    std::uint64_t generation_ = 0;
};

}  // namespace bv
