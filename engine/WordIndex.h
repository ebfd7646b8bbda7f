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
//
// Memory: about 5 bytes per stored letter for each length that was asked for;
// lengths are built on first use. An index reads its dictionary only while it
// is built; `current` tells whether it still describes a dictionary (its word
// counts, cell blocks and list heads are compared, which catches every addition
// and removal).
//
// Threads: an index is not shared; WordIndex::forDictionary keeps one per
// thread, so searches on several threads never touch the same index.
#include "dictionary/BogPoint.h"

#include <array>
#include <cstdint>
#include <memory>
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
    // True while the dictionary holds exactly the words the index was made from.
    bool current(const BogPoint& dictionary) const;
    const BogPoint* dictionary() const { return dictionary_; }
    // Memory held by the built lengths.
    std::int64_t bytes() const;

    // This thread's index of `dictionary`, made anew when the dictionary changed
    // or another one is asked for. The reference stays valid until the next call
    // on the same thread.
    static WordIndex& forDictionary(const BogPoint& dictionary);

private:
    using Fingerprint = std::vector<std::uintptr_t>;
    static Fingerprint fingerprintOf(const BogPoint& dictionary);

    const BogPoint* dictionary_;
    Fingerprint fingerprint_;
    std::array<std::unique_ptr<Words>, BogPoint::kLengths> lengths_;
    Words empty_;
};

}  // namespace bv
