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
// missing is no error (no scores). A damaged word line costs that line only
// (reported with its number); a file cut off keeps the scores of the lines
// before the cut (reported). A side file that cannot be read at all (no
// permission, a directory or a FIFO in its place), that is no scores file or
// that was made for another dictionary file is reported, its scores are not
// used, and it is "held back": no save of this table replaces or removes it
// (see holdBack), so that an edit that did not read it never loses it.
//
// Scored word lists: a word-list line "word;score" or "word<TAB>score" gives
// the word a score; see parseScore for what a score may be.
//
// The table: the words' keys sorted in one array per length (one byte a
// letter, found by binary search) beside an array of scores, about 11 bytes a
// word; changes made one by one after that go to a small hash map, folded into
// the sorted arrays when it grows past kFoldAt entries. Many scores at once
// (a side file) come in through a Batch, sorted once.
//
// Threads: no shared state; a WordScores belongs to its dictionary and follows
// its thread rules (const questions from several threads, changes alone). No
// const member changes anything (no folding on a question).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bv {

// Generation numbers of the dictionaries and their score tables: strictly
// increasing across the whole process. Callable from any thread.
std::uint64_t nextDictionaryGeneration();

class WordScores {
public:
    // Keys shorter than this are kept in the sorted arrays; longer ones (no
    // dictionary stores them) stay with the changes not yet folded.
    static constexpr std::size_t kSortedLengths = 64;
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
    bool empty() const { return table_.size == 0; }
    std::size_t size() const { return table_.size; }
    // A number drawn from `nextDictionaryGeneration` at every set, erase and
    // clear, and at every copy or move into this table (the word index compares it).
    std::uint64_t generation() const { return generation_; }

    WordScores() = default;
    WordScores(const WordScores& o)
        : table_(o.table_), heldBack_(o.heldBack_), generation_(nextDictionaryGeneration()) {}
    WordScores(WordScores&& o) noexcept
        : table_(std::move(o.table_)), heldBack_(std::move(o.heldBack_)), generation_(nextDictionaryGeneration()) {
        o.table_ = Table{};
    }
    WordScores& operator=(const WordScores& o) {
        table_ = o.table_;
        heldBack_ = o.heldBack_;
        generation_ = nextDictionaryGeneration();
        return *this;
    }
    WordScores& operator=(WordScores&& o) noexcept {
        table_ = std::move(o.table_);
        heldBack_ = std::move(o.heldBack_);
        o.table_ = Table{};
        generation_ = nextDictionaryGeneration();
        return *this;
    }

    // Side files found beside a dictionary file this table was read from but
    // not read (unreadable, no scores file, another dictionary's): a save
    // refuses to replace or remove them. Kept as absolute, normalised paths;
    // `clear` keeps them. Copies and moves carry them along.
    void holdBack(const std::string& sidePath);
    bool isHeldBack(const std::string& sidePath) const;
    const std::vector<std::string>& heldBack() const { return heldBack_; }
    void takeHeldBack(const WordScores& other) {
        for (const std::string& p : other.heldBack_) holdBack(p);
    }

    // Visits every scored word once, as (key, score): the key is the word's
    // letter codes, each (code AND 31) OR 0x40. In no particular order; `f`
    // must not change this table.
    template <class F>
    void forEach(F&& f) const {
        const bool overlaid = !table_.overlay.empty();
        for (std::size_t len = 0; len < kSortedLengths; ++len) {
            const std::uint32_t first = table_.start[len], last = table_.start[len + 1];
            for (std::uint32_t i = first; i < last; ++i) {
                const std::string_view key(table_.keys.data() + keyOffset(len, i), len);
                if (overlaid && table_.overlay.find(key) != table_.overlay.end()) continue;
                f(key, static_cast<int>(table_.scores[i]));
            }
        }
        for (const auto& [key, score] : table_.overlay)
            if (score != kGone) f(std::string_view(key), static_cast<int>(score));
    }

    // Folds the changes made one by one since the last fold into the sorted
    // arrays (also done by itself when they grow past kFoldAt). Changes
    // nothing a question sees, nor the generation.
    void fold();
    // Bytes held by the table (keys, scores and the changes not yet folded;
    // the last counted roughly), for measurements.
    std::size_t bytesHeld() const;

    // Many scores at once, collected before the table sees them (e.g. a side
    // file, which must be accepted whole or not at all). `take` moves them
    // into a table as if `set` were called for each in the order added (a
    // later score of the same word wins), with one sort; the batch is empty
    // afterwards.
    class Batch {
    public:
        void add(std::string_view codes, int score);
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }

    private:
        friend class WordScores;
        // Per length: records of the key bytes followed by the score byte.
        std::vector<std::string> records_ = std::vector<std::string>(kSortedLengths);
        std::vector<std::pair<std::string, std::uint8_t>> longer_;  // keys too long for the records
        std::size_t count_ = 0;
    };
    void take(Batch& batch);

    // Changes made one by one go to a hash map of at most this many entries
    // before they are folded into the sorted arrays.
    static constexpr std::size_t kFoldAt = 4096;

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
    static constexpr std::uint8_t kGone = 0xFF;  // overlay: erased since the last fold

    static std::string keyOf(std::string_view codes);
    std::size_t keyOffset(std::size_t len, std::uint32_t i) const {
        return table_.byteStart[len] + static_cast<std::size_t>(i - table_.start[len]) * len;
    }
    // The score of `key` (already a key) in the sorted arrays, or kGone.
    std::uint8_t sortedFind(std::string_view key) const;
    // Adds a change to the overlay; folds when it grew too big.
    void note(std::string key, std::uint8_t score);

    // The sorted arrays: the keys of each length one after another, each
    // length's keys in byte order; entry i's score is scores[i]. Entries of
    // length L are start[L] .. start[L + 1] - 1, their key bytes begin at
    // byteStart[L]. Then the changes since the last fold (kGone: erased), and
    // the number of scored words.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Table {
        std::vector<char> keys;
        std::vector<std::uint8_t> scores;
        std::array<std::uint32_t, kSortedLengths + 1> start{};
        std::array<std::size_t, kSortedLengths + 1> byteStart{};
        std::unordered_map<std::string, std::uint8_t, KeyHash, std::equal_to<>> overlay;
        std::size_t size = 0;
    };
    Table table_;
    std::vector<std::string> heldBack_;
    std::uint64_t generation_ = 0;
};

}  // namespace bv
