/*
 * Builds, one word length at a time and only on first request, numbered rows of the dictionary's
 * words plus a bitset for each (position, letter), and keeps one such index with each dictionary.
 * `words` gathers a length's words from the position-0 lists, shuffles their numbers with a fixed
 * generator, sorts them by score when the dictionary is scored, and then fills the letters, the
 * present masks and the bitsets under buildLock_. `forDictionary` replaces the kept index when the
 * dictionary's address or generation no longer matches.
 */
#include "dictionary/WordIndex.h"

#include <algorithm>
#include <utility>

namespace bv {

WordIndex::WordIndex(const BogPoint& dictionary)
    : dictionary_(&dictionary), generation_(dictionary.generation()) {}

bool WordIndex::current(const BogPoint& dictionary) const {
    // Both must match: another dictionary that happens to have the same generation number is not
    // current.
    return &dictionary == dictionary_ && dictionary.generation() == generation_;
}

std::int64_t WordIndex::bytes() const {
    std::lock_guard<std::mutex> hold(buildLock_);
    std::int64_t n = 0;
    for (const auto& w : lengths_)
        if (w) n += static_cast<std::int64_t>(w->letters.size() + w->bits.size() * sizeof(std::uint64_t));
    return n;
}

const WordIndex::Words& WordIndex::words(int length) {
    // Out-of-range lengths return empty_ before any lock is taken, so lengths_ is never indexed
    // with them.
    if (length < BogPoint::kMinLength || length > BogPoint::kMaxLength) return empty_;
    std::lock_guard<std::mutex> hold(buildLock_);
    auto& slot = lengths_[static_cast<std::size_t>(length)];
    // A concurrent second caller waits on the lock and then gets the Words the first caller built.
    if (slot) return *slot;

    auto w = std::make_unique<Words>();
    w->length = length;
    const Ordstribe& o = dictionary_->ordstribe(length);
    const auto L = static_cast<std::size_t>(length);
    std::vector<std::uint8_t> inOrder;
    inOrder.reserve(static_cast<std::size_t>(o.count()) * L);
    const WordScores& scores = dictionary_->scores();
    std::vector<std::uint8_t> scoreOf;  // per word in list order, when scored
    // Walking the position-0 lists over all 32 codes yields each word once; scoreOf stays parallel
    // to inOrder, with one entry per word.
    for (int c = 0; c < 32; ++c)
        o.walkList(0, c, [&](const char* codes) {
            for (std::size_t i = 0; i < L; ++i) inOrder.push_back(static_cast<std::uint8_t>(codes[i] & 31));
            if (!scores.empty()) scoreOf.push_back(static_cast<std::uint8_t>(scores.scoreOf(std::string_view(codes, L))));
            return true;
        });
    const int n = static_cast<int>(inOrder.size() / L);

    // A fixed Fisher-Yates shuffle (its own generator, never the program's
    // random source, whose draws must not depend on building the index).
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    // The seed depends only on the length, so the same words in the same stored order are numbered
    // the same on every run.
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(length);
    for (int i = n - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // Scales state into 0..i: for example, state 2^31 with i = 3 gives j = 2.
        const int j = static_cast<int>((static_cast<std::uint64_t>(state) * static_cast<std::uint64_t>(i + 1)) >> 32);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }

    if (!scoreOf.empty()) {
        auto at = [&](int i) { return scoreOf[static_cast<std::size_t>(i)]; };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return at(a) > at(b); });
        // Sorted scores 95, 91, 87, 87, 40 give bandEnds 2, 4, 5 (tens digits 9, 8, 4); i == n
        // closes the last band.
        for (int i = 1; i <= n; ++i)
            if (i == n || at(order[static_cast<std::size_t>(i)]) / 10 != at(order[static_cast<std::size_t>(i - 1)]) / 10)
                w->bandEnds.push_back(i);
    }

    w->count = n;
    // Rounds up: 130 words need 3 blocks.
    w->blocks = (n + 63) / 64;
    w->letters.resize(static_cast<std::size_t>(n) * L);
    w->bits.assign(L * 32 * static_cast<std::size_t>(w->blocks), 0);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* from = inOrder.data() + static_cast<std::size_t>(order[static_cast<std::size_t>(i)]) * L;
        std::uint8_t* to = w->letters.data() + static_cast<std::size_t>(i) * L;
        for (std::size_t p = 0; p < L; ++p) {
            to[p] = from[p];
            w->present[p] |= std::uint32_t{1} << from[p];
            std::uint64_t* set = w->bits.data() + (p * 32 + from[p]) * static_cast<std::size_t>(w->blocks);
            // Row i is the word's place after shuffling and sorting, stored as bit i&63 of block
            // i>>6.
            set[i >> 6] |= std::uint64_t{1} << (i & 63);
        }
    }
    slot = std::move(w);
    return *slot;
}

WordIndex& WordIndex::forDictionary(const BogPoint& dictionary) {
    BogPoint::IndexSlot& slot = *dictionary.indexSlot_;
    // The slot's lock makes concurrent first requests create and share a single index.
    std::lock_guard<std::mutex> hold(slot.lock);
    if (!slot.index || !slot.index->current(dictionary)) {
        slot.index.reset();  // the old one goes first: two indexes need not be held at once
        slot.index = std::make_shared<WordIndex>(dictionary);
    }
    return *slot.index;
}

}  // namespace bv
