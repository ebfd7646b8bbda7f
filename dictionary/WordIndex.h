#pragma once
// WordIndex: the dictionary's words of one length as numbered rows with a bitset
// per (position, letter), the form the complete search keeps its domains in.
//
// For each length the index holds the words as letter places (code AND 31), one
// byte per letter, and for every position p and letter c the set of word numbers
// whose letter at p is c, as 64-bit blocks. Word numbers are the order in which
// the dictionary's lists give the words (every word once: the position-0 lists,
// letter by letter), shuffled by a fixed permutation so that neighbouring numbers
// are unrelated words; a search that walks a domain from a random number on thus
// meets words in a well mixed order. The numbering depends only on the
// dictionary's contents and the order they were stored in, never on the machine.
// When the dictionary holds scores, the shuffled numbers are then sorted by
// score, highest first (see Words::bandEnds), so a search that prefers good
// words takes the lowest numbers first.
//
// Memory: about 5 bytes per stored letter for each length that was asked for;
// lengths are built on first use. An index reads its dictionary only when it
// builds a length, and remembers the dictionary's generation at its making:
// `current` tells whether the dictionary still holds exactly those words (a
// length is to be asked for only while it does).
//
// Ownership: the index a search uses belongs to its dictionary
// (WordIndex::forDictionary): it is made on first request, kept across runs
// while the dictionary's generation stays the same, made again on the first
// request after a change, and released with the dictionary. A changed language
// does not touch it (the index holds letter codes, as the dictionary does).
//
// Threads: `words` may be called from several threads at once (a length is
// built once, under the index's lock), and so may forDictionary. The Words a
// call returns stay unchanged while the index lives. Changing or replacing the
// dictionary needs it to itself (see BogPoint), so no search may run meanwhile:
// the next request after a change destroys the old index. Several `--jobs`
// workers are separate processes, each with its own dictionary and index.
#include "dictionary/BogPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace bv {

class WordIndex {
public:
    struct Words {
        int length = 0;
        int count = 0;   // words of this length
        int blocks = 0;  // 64-bit blocks of one bitset
        std::vector<std::uint8_t> letters;  // count * length letter places
        std::vector<std::uint64_t> bits;    // ((p * 32) + c) * blocks
        std::array<std::uint32_t, 25> present{};  // letters that occur at each position
        // With scores: word numbers run from the highest score down (the shuffled
        // order kept among equal scores), in bands of scores with the same tens
        // digit; bandEnds holds the number after each band's last word. Empty when
        // the dictionary holds no scores (the order is then the shuffle alone).
        std::vector<int> bandEnds;

        std::uint8_t letter(int word, int position) const {
            return letters[static_cast<std::size_t>(word) * static_cast<std::size_t>(length) +
                           static_cast<std::size_t>(position)];
        }
        const std::uint64_t* withLetter(int position, int letter) const {
            return bits.data() + (static_cast<std::size_t>(position) * 32 + static_cast<std::size_t>(letter & 31)) *
                                     static_cast<std::size_t>(blocks);
        }
    };

    explicit WordIndex(const BogPoint& dictionary);

    // The words of `length` (2..25), built on first use; an empty set for other lengths.
    const Words& words(int length);
    // True while `dictionary` is the one the index was made from and still has
    // the generation it had then.
    bool current(const BogPoint& dictionary) const;
    const BogPoint* dictionary() const { return dictionary_; }
    // The dictionary's generation when the index was made.
    std::uint64_t generation() const { return generation_; }
    // Memory held by the built lengths.
    std::int64_t bytes() const;

    // The index kept with `dictionary`: the same one on every call while the
    // dictionary's generation is unchanged, made anew (the old one released
    // first) on the first call after a change. The reference stays valid until
    // the dictionary changes or is destroyed.
    static WordIndex& forDictionary(const BogPoint& dictionary);

private:
    const BogPoint* dictionary_;
    std::uint64_t generation_;
    mutable std::mutex buildLock_;  // guards lengths_
    std::array<std::unique_ptr<Words>, BogPoint::kLengths> lengths_;
    Words empty_;
};

}  // namespace bv
