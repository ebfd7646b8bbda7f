/*
 * Fills a grid by a complete search over its slots. Each slot of two or more cells is a variable
 * whose domain is a bitset of word numbers of its length; each cell holds a 32-bit set of the
 * letter codes still possible there. runFill builds the domains from the given letters, removes
 * the words of complete slots from the other slots, and runs propagate, which narrows cells and
 * crossing domains until nothing changes. search then picks a slot, tries its words, and after a
 * failed word removes it and propagates again. Every change goes on trails that undo takes back to
 * a Mark, so backtracking and restarts need no copies of the state.
 */
#include "engine/CompleteSearch.h"

#include "dictionary/WordLemmas.h"

#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "engine/Generator.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <ctime>

namespace bv {

namespace {

// True when the set has at most one letter, since clearing the lowest bit leaves zero. An empty
// set also passes, so callers treat it as fixed.
inline bool single(std::uint32_t set) { return (set & (set - 1)) == 0; }

}  // namespace

CompleteSearch::CompleteSearch(const FillWorld& world) : w_(world) {}

int runCompleteFill(const FillWorld& world, Simpelarr& grid, bool seeded) {
    CompleteSearch search(world);
    return search.runFill(grid, seeded);
}

int CompleteSearch::randomBelow(int n) {
    // n of 0 or 1 answers 0 without drawing, so such calls leave the random sequence untouched.
    if (n <= 1) return 0;
    // Two draws: a length may hold more words than one draw reaches.
    const std::uint32_t r = (static_cast<std::uint32_t>(w_.random.next()) << 15) |
                            static_cast<std::uint32_t>(w_.random.next());
    return static_cast<int>(r % static_cast<std::uint32_t>(n));
}

// Keeps the text as reason_, shows it through the grid's Host when there is one, and answers
// Generator::kRefused for the caller to pass on as the fill's result.
int CompleteSearch::refuse(Simpelarr& grid, const std::string& text) {
    reason_ = text;
    if (Host* host = grid.host()) host->report(text, kUnfillableCaption, Icon::Error);
    return Generator::kRefused;
}

// ---------------------------------------------------------------- undo trail

CompleteSearch::Mark CompleteSearch::mark() {
    // The mark records the three trail sizes and the current level, and the search then enters a
    // fresh level number. levels_ only grows, so an undone level's number never comes back, and
    // stamps left from it can never match.
    Mark m{domainTrail_.size(), savedBlocks_.size(), cellTrail_.size(), level_};
    level_ = ++levels_;
    return m;
}

// Records are popped newest first, so when a domain was saved at several levels the oldest record
// is copied last and wins. Each record restores the blocks, range, count and assignment; placed_
// drops when the slot was unassigned at save time but is assigned now. stamp -1 makes the next
// change save again.
void CompleteSearch::undo(const Mark& m) {
    while (domainTrail_.size() > m.domains) {
        const DomainSave& s = domainTrail_.back();
        const std::size_t i = static_cast<std::size_t>(s.var);
        Var& v = vars_[i];
        std::uint64_t* d = domainOf(v);
        // Within a level a domain only shrinks, so the blocks outside the saved
        // range are still zero.
        std::copy(savedBlocks_.begin() + static_cast<std::ptrdiff_t>(s.at),
                  savedBlocks_.begin() + static_cast<std::ptrdiff_t>(s.at) + (s.hi - s.lo), d + s.lo);
        if (assigned_[i] >= 0 && s.assigned < 0) --placed_;
        v.lo = s.lo;
        v.hi = s.hi;
        count_[i] = s.count;
        assigned_[i] = s.assigned;
        v.stamp = -1;
        domainTrail_.pop_back();
    }
    // The blocks of the popped records sit at the end of savedBlocks_, so cutting it to the mark's
    // size frees exactly them.
    savedBlocks_.resize(m.blocks);
    while (cellTrail_.size() > m.cells) {
        cellSets_[static_cast<std::size_t>(cellTrail_.back().cell)] = cellTrail_.back().set;
        cellTrail_.pop_back();
    }
    level_ = m.level;
}

// Saves a domain at most once per level, before its first change there: its range, count and
// assignment, plus a copy of blocks [lo, hi) at the end of savedBlocks_. Example: lo 3 and hi 7
// append four blocks, and `at` is the old size.
void CompleteSearch::save(int var) {
    Var& v = vars_[static_cast<std::size_t>(var)];
    if (v.stamp == level_) return;
    v.stamp = level_;
    domainTrail_.push_back({var, v.lo, v.hi, count_[static_cast<std::size_t>(var)],
                            assigned_[static_cast<std::size_t>(var)], savedBlocks_.size()});
    const std::uint64_t* d = domainOf(v);
    savedBlocks_.insert(savedBlocks_.end(), d + v.lo, d + v.hi);
}

// Every cell change pushes the old set first, so a cell changed twice in one level is recorded
// twice and undo restores the oldest value last.
void CompleteSearch::setCell(int cell, std::uint32_t set) {
    std::uint32_t& s = cellSets_[static_cast<std::size_t>(cell)];
    cellTrail_.push_back({cell, s});
    s = set;
}

// ---------------------------------------------------------------- domains

void CompleteSearch::trim(Var& v) {
    // Narrows [lo, hi) past zero blocks at both ends, so later scans skip them. An empty domain
    // ends with lo equal to hi.
    const std::uint64_t* d = domainOf(v);
    int lo = v.lo, hi = v.hi;
    while (lo < hi && d[lo] == 0) ++lo;
    while (hi > lo && d[hi - 1] == 0) --hi;
    v.lo = lo;
    v.hi = hi;
}

// Reads each word's letter at pos and clears the bit of any word whose letter is not in keep, then
// returns how many words stay. r & (~r + 1) is the lowest set bit of r, which is the word just
// read.
int CompleteSearch::keepDirect(Var& v, int pos, std::uint32_t keep) {
    const WordIndex::Words& w = *v.words;
    std::uint64_t* d = domainOf(v);
    const std::uint8_t* letters = w.letters.data() + pos;
    const std::size_t stride = static_cast<std::size_t>(w.length);
    int left = 0;
    for (int i = v.lo; i < v.hi; ++i) {
        std::uint64_t b = d[i];
        for (std::uint64_t r = b; r != 0; r &= r - 1) {
            const int word = i * 64 + std::countr_zero(r);
            if ((keep >> letters[static_cast<std::size_t>(word) * stride]) & 1U) ++left;
            else b &= ~(r & (~r + 1));
        }
        d[i] = b;
    }
    return left;
}

// Narrows slot var to the words whose letter at pos is in keep; removed is the part of the cell's
// old set that has left it. Assigned and given slots stay as they are. Letters no word of this
// length has at pos are dropped first, so nothing happens when removed then becomes empty. An
// emptied domain raises the slot's weight, becomes failedVar_ and answers false; a domain that
// lost words is queued.
bool CompleteSearch::restrict(int var, int pos, std::uint32_t keep, std::uint32_t removed) {
    const std::size_t i = static_cast<std::size_t>(var);
    if (assigned_[i] >= 0 || given_[i]) return true;
    Var& v = vars_[i];
    const WordIndex::Words& w = *v.words;
    removed &= w.present[static_cast<std::size_t>(pos)];
    if (removed == 0) return true;
    save(var);
    // The domain's letters at `pos` are among keep | removed (the cell's set
    // before): keeping the words with a letter of `keep` or dropping those with
    // a letter of `removed` is the same; the one with fewer sets is read.
    keep &= w.present[static_cast<std::size_t>(pos)];
    // Example: with 2 kept letters and 5 removed, the two kept sets are read and their union
    // stays.
    const bool byKept = keep != 0 && std::popcount(keep) < std::popcount(removed);
    const int n = std::popcount(byKept ? keep : removed);
    const int before = count_[i];
    // Example: 40 words spread over 100 blocks with 3 sets to read gives 80 < 300, so each word is
    // read directly.
    if (2 * before < (v.hi - v.lo) * n) {
        // Fewer words than half the blocks the sets would take: each word's
        // letter is read instead.
        count_[i] = keepDirect(v, pos, keep);
    } else {
        // A 32-bit letter set names at most 32 letters, so the array holds every set.
        const std::uint64_t* sets[32];
        int k = 0;
        for (std::uint32_t r = byKept ? keep : removed; r != 0; r &= r - 1)
            sets[k++] = w.withLetter(pos, std::countr_zero(r));
        count_[i] = kernels_->keep(domainOf(v), v.lo, v.hi, sets, n, byKept);
    }
    if (count_[i] == 0) {
        ++weight_[i];
        failedVar_ = var;
        return false;
    }
    trim(v);
    if (count_[i] != before) enqueue(var);
    return true;
}

// Answers which letters of among the words left in the domain have at pos. It stops early once
// every letter of among has been found.
std::uint32_t CompleteSearch::lettersAt(int var, int pos, std::uint32_t among) {
    Var& v = vars_[static_cast<std::size_t>(var)];
    const WordIndex::Words& w = *v.words;
    const std::uint64_t* d = domainOf(v);
    among &= w.present[static_cast<std::size_t>(pos)];
    std::uint32_t found = 0;
    // Few words, or fewer words than blocks: reading the words is cheaper.
    const int count = count_[static_cast<std::size_t>(var)];
    if (count <= 48 || count < v.hi - v.lo) {
        for (int i = v.lo; i < v.hi; ++i)
            for (std::uint64_t b = d[i]; b != 0; b &= b - 1) {
                found |= std::uint32_t{1} << w.letter(i * 64 + std::countr_zero(b), pos);
                if (found == among) return found;
            }
        return found;
    }
    // A letter's residue is the block where a word with it was last found: it
    // usually still holds one, and the blocks are read only when it does not.
    // Residues are hints, never undone: a stale one costs a scan, nothing more.
    std::int32_t* residue = residueOf(v) + pos * 32;
    for (std::uint32_t r = among; r != 0; r &= r - 1) {
        const int c = std::countr_zero(r);
        const std::uint64_t* with = w.withLetter(pos, c);
        const int at = residue[c];
        // A residue that trimming left outside [lo, hi) is not read; the scan then stores a new
        // one.
        if (at >= v.lo && at < v.hi && (d[at] & with[at]) != 0) {
            found |= std::uint32_t{1} << c;
            continue;
        }
        const int block = kernels_->firstCommon(d, with, v.lo, v.hi);
        if (block >= 0) {
            residue[c] = block;
            found |= std::uint32_t{1} << c;
        }
    }
    return found;
}

// With audit_ set, checks every domain against its bookkeeping. No word may lie outside [lo, hi),
// count_ must equal the words present, and lettersAt must equal the letters read word by word.
// Only the first failure is kept, tagged with where; audits_ still counts every call.
void CompleteSearch::audit(const char* where) {
    if (!audit_) return;
    ++audits_;
    if (!auditFailure_.empty()) return;
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Var& v = vars_[i];
        const std::uint64_t* d = domainOf(v);
        std::vector<std::uint32_t> letters(static_cast<std::size_t>(v.length), 0);
        int words = 0;
        for (int b = 0; b < v.words->blocks; ++b) {
            if (d[b] != 0 && (b < v.lo || b >= v.hi)) {
                auditFailure_ = std::string(where) + ": slot " + std::to_string(i) + " has words outside its range";
                return;
            }
            for (std::uint64_t bits = d[b]; bits != 0; bits &= bits - 1) {
                const int word = b * 64 + std::countr_zero(bits);
                ++words;
                for (int p = 0; p < v.length; ++p)
                    letters[static_cast<std::size_t>(p)] |= std::uint32_t{1} << v.words->letter(word, p);
            }
        }
        if (words != count_[i]) {
            auditFailure_ = std::string(where) + ": slot " + std::to_string(i) + " holds " + std::to_string(words) +
                            " words, its count says " + std::to_string(count_[i]);
            return;
        }
        for (int p = 0; p < v.length; ++p) {
            const std::uint32_t read = lettersAt(static_cast<int>(i), p, ~std::uint32_t{0});
            if (read != letters[static_cast<std::size_t>(p)]) {
                char text[160];
                std::snprintf(text, sizeof text, "%s: slot %zu position %d: its words have letters %08x, read %08x",
                              where, i, p, letters[static_cast<std::size_t>(p)], read);
                auditFailure_ = text;
                return;
            }
        }
    }
}

// queued_ keeps a slot in the queue at most once, however often its domain shrinks before it is
// handled.
void CompleteSearch::enqueue(int var) {
    if (queued_[static_cast<std::size_t>(var)]) return;
    queued_[static_cast<std::size_t>(var)] = 1;
    queue_.push_back(var);
}

// For each queued slot, each crossing cell with more than one letter takes the letters the slot's
// words still allow there. The crossing slot then loses the words with the letters that left. head
// indexes the vector rather than iterating it, because restrict may append while the loop runs.
// After a failure the remaining flags are cleared, so the next call starts with an empty queue.
bool CompleteSearch::propagate() {
    bool ok = true;
    for (std::size_t head = 0; ok && head < queue_.size(); ++head) {
        const int s = queue_[head];
        queued_[static_cast<std::size_t>(s)] = 0;
        if (given_[static_cast<std::size_t>(s)]) continue;
        const Var& v = vars_[static_cast<std::size_t>(s)];
        for (int p = 0; p < v.length && ok; ++p) {
            const int t = v.cross[p];
            if (t < 0) continue;
            const int cell = v.cells[p];
            const std::uint32_t cur = cellSets_[static_cast<std::size_t>(cell)];
            if (single(cur)) continue;  // the domain already agrees with a fixed letter
            const std::uint32_t now = lettersAt(s, p, cur);
            if (now == cur) continue;
            setCell(cell, now);
            // Example: if a cell allowing A, B and C now sees only A in its across words, the down
            // slot drops its words with B or C at that cell.
            ok = restrict(t, v.crossPos[p], now, cur & ~now);
        }
    }
    for (int s : queue_) queued_[static_cast<std::size_t>(s)] = 0;
    queue_.clear();
    return ok;
}

// Makes word the only member of the domain and counts it as placed. It then fixes each cell to the
// word's letter, narrows the crossing slot, and removes the word from every other slot of its
// length, plus its linked words when links exist. It answers false at the first empty domain; what
// it changed stays on the trail for undo.
bool CompleteSearch::assign(int var, int word) {
    Var& v = vars_[static_cast<std::size_t>(var)];
    save(var);
    std::uint64_t* d = domainOf(v);
    std::fill(d + v.lo, d + v.hi, std::uint64_t{0});
    v.lo = word >> 6;
    v.hi = v.lo + 1;
    d[v.lo] = std::uint64_t{1} << (word & 63);
    count_[static_cast<std::size_t>(var)] = 1;
    assigned_[static_cast<std::size_t>(var)] = word;
    ++placed_;
    for (int p = 0; p < v.length; ++p) {
        const int cell = v.cells[p];
        const std::uint32_t now = std::uint32_t{1} << v.words->letter(word, p);
        const std::uint32_t cur = cellSets_[static_cast<std::size_t>(cell)];
        if (cur == now) continue;
        setCell(cell, now);
        if (v.cross[p] >= 0 && !restrict(v.cross[p], v.crossPos[p], now, cur & ~now)) return false;
    }
    // No word twice: the word leaves every other slot of its length.
    for (int u : byLength_[static_cast<std::size_t>(v.length)])
        if (u != var && !removeWord(u, word)) return false;
    return links_ == nullptr || removeSiblings(var, word);
}

// For each group linked to word, removes every member of the group, of any length, from the other
// slots of that member's length. The word itself is skipped. A word number past its length's table
// has no groups.
bool CompleteSearch::removeSiblings(int var, int word) {
    const Var& v = vars_[static_cast<std::size_t>(var)];
    const auto& byWord = links_->idsByLength[static_cast<std::size_t>(v.length)];
    if (static_cast<std::size_t>(word) >= byWord.size()) return true;
    for (std::uint32_t id : byWord[static_cast<std::size_t>(word)])
        for (const auto& [len, other] : links_->members[id]) {
            if (len == v.length && other == word) continue;
            for (int u : byLength_[static_cast<std::size_t>(len)])
                if (u != var && !removeWord(u, other)) return false;
        }
    return true;
}

// Builds the word-to-groups and group-to-members tables once per thread and reuses them while the
// index and both generation numbers stay the same. With no lemmas, links_ stays null and assign
// skips sibling removal. Each word is spelled back letter by letter through the language before
// its groups are looked up.
void CompleteSearch::buildLemmaLinks() {
    static thread_local LemmaLinks cache;
    links_ = nullptr;
    if (w_.lemmas == nullptr || w_.lemmas->empty()) return;
    if (cache.index != index_ || cache.indexGeneration != index_->generation() ||
        cache.lemmasGeneration != w_.lemmas->generation()) {
        cache = LemmaLinks{};
        cache.index = index_;
        cache.indexGeneration = index_->generation();
        cache.lemmasGeneration = w_.lemmas->generation();
        cache.idsByLength.resize(BogPoint::kMaxLength + 1);
        const Language& language = w_.dictionary.language();
        char external[BogPoint::kMaxLength + 1];
        for (int len = static_cast<int>(WordLemmas::kMinLetters); len <= BogPoint::kMaxLength; ++len) {
            const WordIndex::Words& words = index_->words(len);
            auto& byWord = cache.idsByLength[static_cast<std::size_t>(len)];
            for (int n = 0; n < words.count; ++n) {
                for (int p = 0; p < len; ++p)
                    external[p] = language.externalOf(static_cast<unsigned char>(0x40 | words.letter(n, p)));
                const auto ids = w_.lemmas->groupsOf(language, std::string_view(external, static_cast<std::size_t>(len)));
                if (ids.empty()) continue;
                // A length's table grows to its word count only once one of its words has a group,
                // so lengths without groups keep an empty table.
                if (byWord.size() <= static_cast<std::size_t>(n)) byWord.resize(static_cast<std::size_t>(words.count));
                byWord[static_cast<std::size_t>(n)].assign(ids.begin(), ids.end());
                for (std::uint32_t id : ids) {
                    if (cache.members.size() <= id) cache.members.resize(id + 1);
                    cache.members[id].emplace_back(len, n);
                }
            }
        }
    }
    links_ = &cache;
}

// Clears one word from a slot that is neither assigned nor given. A word already absent changes
// nothing and saves nothing. Removing the last word raises the slot's weight and makes it
// failedVar_; otherwise the slot is queued, since its crossing cells may lose letters.
bool CompleteSearch::removeWord(int var, int word) {
    const std::size_t i = static_cast<std::size_t>(var);
    if (assigned_[i] >= 0 || given_[i]) return true;
    Var& v = vars_[i];
    std::uint64_t* d = domainOf(v);
    const std::uint64_t bit = std::uint64_t{1} << (word & 63);
    if ((d[word >> 6] & bit) == 0) return true;
    save(var);
    d[word >> 6] &= ~bit;
    if (--count_[i] == 0) {
        ++weight_[i];
        failedVar_ = var;
        return false;
    }
    trim(v);
    enqueue(var);
    return true;
}

// Picks the open slot with the lowest count per weight, where weight counts failures at that slot
// and, with longFirst, is multiplied by its length. A slot with one word left is taken at once,
// and ties keep the earlier slot. Example: counts 30 and 12 with weights 2 and 1 give 12 * 2 < 30
// * 1, so the second slot wins. The answer is -1 when every slot is assigned or given.
int CompleteSearch::chooseSlot(const SlotTable& t, bool longFirst) {
    const std::size_t n = t.count.size();
    std::size_t best = n;
    std::int64_t bestWeight = 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (t.assigned[i] >= 0 || t.given[i]) continue;
        if (t.count[i] == 1) return static_cast<int>(i);
        const std::int64_t w = longFirst ? t.weight[i] * t.length[i] : t.weight[i];
        // count / weight, compared without division
        if (best == n || static_cast<std::int64_t>(t.count[i]) * bestWeight <
                             static_cast<std::int64_t>(t.count[best]) * w) {
            best = i;
            bestWeight = w;
        }
    }
    return best == n ? -1 : static_cast<int>(best);
}

// weigh_ is false until the first restart, so lengths count in the choice only from then on.
int CompleteSearch::choose() {
    return chooseSlot(SlotTable{count_, assigned_, given_, weight_, length_}, weigh_);
}

// Finds the lowest word at or after from, masking off the bits below it in its own block. When
// there is none it wraps to the lowest word overall, and it answers -1 on an empty domain.
int CompleteSearch::nextWord(Var& v, int from) {
    const std::uint64_t* d = domainOf(v);
    auto scan = [&](int start) -> int {
        int blk = std::max(start >> 6, v.lo);
        if (blk >= v.hi) return -1;
        std::uint64_t b = d[blk];
        if (blk == start >> 6) b &= ~std::uint64_t{0} << (start & 63);
        for (;;) {
            if (b != 0) return blk * 64 + std::countr_zero(b);
            if (++blk >= v.hi) return -1;
            b = d[blk];
        }
    };
    const int w = scan(from);
    return w >= 0 ? w : scan(0);
}

// Only the band holding the lowest word number left is offered. The start point is drawn at random
// inside that band and kept across calls through from. Example: band ends 100 and 250 with lowest
// word 130 give [100, 250), and a from outside it is drawn anew there. With at most one band, the
// whole length is offered.
int CompleteSearch::nextPreferred(int var, int& from) {
    Var& v = vars_[static_cast<std::size_t>(var)];
    const std::vector<int>& ends = v.words->bandEnds;
    if (ends.size() <= 1) return lookahead(var, from, 0, v.words->count);
    const int top = nextWord(v, 0);  // the lowest number left: the best score
    if (top < 0) return -1;
    const auto band = std::upper_bound(ends.begin(), ends.end(), top);
    const int lo = band == ends.begin() ? 0 : *(band - 1), hi = *band;
    if (from < lo || from >= hi) from = lo + randomBelow(hi - lo);
    return lookahead(var, from, lo, hi);
}

// Before the first restart, this answers the first word at or after from inside [lo, hi). After
// it, support_ counts, for each open crossing, how many words of the crossing domain have each
// letter there. Up to kLookahead candidates are scored by the product of their letters' counts,
// and the first of the highest scores wins, even when every score is 0.
int CompleteSearch::lookahead(int var, int from, int lo, int hi) {
    Var& v = vars_[static_cast<std::size_t>(var)];
    if (!weigh_) {  // before the first restart: the first word from `from` on
        const int word = nextWord(v, from);
        return word >= lo && word < hi ? word : nextWord(v, lo);
    }
    // How many words of each crossing domain have each letter at the crossing.
    int open[25];
    int opens = 0;
    for (int p = 0; p < v.length; ++p) {
        const int t = v.cross[p];
        if (t < 0) continue;
        const std::uint32_t set = cellSets_[static_cast<std::size_t>(v.cells[p])];
        if (single(set)) continue;
        open[opens++] = p;
        std::int32_t* support = support_.data() + p * 32;
        std::fill(support, support + 32, 0);
        Var& u = vars_[static_cast<std::size_t>(t)];
        const WordIndex::Words& uw = *u.words;
        const std::uint64_t* d = domainOf(u);
        const int q = v.crossPos[p];
        const std::uint32_t letters = set & uw.present[static_cast<std::size_t>(q)];
        // Example: 50 words over 20 blocks and 3 letters gives 50 < 60, so the words are read.
        // Otherwise countCommon counts each letter.
        if (count_[static_cast<std::size_t>(t)] < (u.hi - u.lo) * std::popcount(letters)) {
            for (int i = u.lo; i < u.hi; ++i)
                for (std::uint64_t b = d[i]; b != 0; b &= b - 1) ++support[uw.letter(i * 64 + std::countr_zero(b), q)];
        } else {
            for (std::uint32_t r = letters; r != 0; r &= r - 1) {
                const int c = std::countr_zero(r);
                support[c] = kernels_->countCommon(d, uw.withLetter(q, c), u.lo, u.hi);
            }
        }
    }
    // The candidates: the next words from `from` on (round to the start). A
    // product of counts is exact in a double up to 2^53 and computed in one
    // order, so the choice is the same on every machine.
    int best = -1, first = -1;
    double bestScore = -1;
    int at = from;
    for (int k = 0; k < kLookahead; ++k) {
        int word = nextWord(v, at);
        if (word < lo || word >= hi) word = nextWord(v, lo);  // round to the start of [lo, hi)
        // The scan stops when it comes back to the first candidate, so a range with fewer words
        // than kLookahead scores each of them once.
        if (word < lo || word >= hi || word == first) break;
        if (first < 0) first = word;
        double score = 1;
        for (int j = 0; j < opens; ++j)
            score *= support_[static_cast<std::size_t>(open[j] * 32 + v.words->letter(word, open[j]))];
        if (score > bestScore) {
            bestScore = score;
            best = word;
        }
        at = word + 1;
    }
    return best;
}

// ---------------------------------------------------------------- the search

int CompleteSearch::check(Simpelarr& grid) {
    if (++sinceCheck_ < kCheckEvery) return 0;
    sinceCheck_ = 0;
    Host* host = grid.host();
    const std::optional<int> key = host != nullptr ? host->pollKey() : std::nullopt;
    if (key) {
        showProgress(grid);
        if (*key == kKeyEsc) {
            userInterrupted_ = true;
            return Generator::kInterrupted;
        }
        if (const int value = Generator::keyReturn(*key); value != 0) {
            skipped_ = true;
            return value;
        }
    } else if (w_.simpleMenu) {
        showProgress(grid);
    }
    return 0;
}

// A depth-first step: it chooses a slot (none left means solved), polls for keys, and tries words
// in nextPreferred's order, each under its own mark. After a word fails, it is removed and its
// removal propagated under the node's mark, so the later words of this node keep what was learned.
// The node undoes itself when its words run out, on an interruption or restart, or at the budget.
int CompleteSearch::search(Simpelarr& grid) {
    const int s = choose();
    if (s < 0) return kSolved;
    if (const int c = check(grid); c != 0) return c;

    Var& v = vars_[static_cast<std::size_t>(s)];
    const Mark node = mark();
    // With score bands, -1 lets nextPreferred draw the start inside the best band; otherwise the
    // start is a random word of the length.
    int from = v.words->bandEnds.size() > 1 ? -1 : randomBelow(v.words->count);
    for (;;) {
        const int word = nextPreferred(s, from);
        if (word < 0) {
            undo(node);
            return kFailed;
        }
        ++stats_.nodes;
        const Mark attempt = mark();
        int r = kFailed;
        if (assign(s, word) && propagate()) {
            audit("after a placement");
            r = search(grid);
            if (r == kSolved) return kSolved;
        } else {
            ++stats_.failures;
        }
        undo(attempt);
        audit("after an undo");
        if (r == Generator::kInterrupted || r == kRestart) {
            undo(node);
            return r;
        }
        // Each level adds one on the way up. Example: -3 reaches the parent as -2 and the next
        // node up as -1, where r + 1 is no longer negative, so that node carries on as after a
        // failed word.
        if (r < 0 && r + 1 < 0) {  // a digit key: more words to take back above
            undo(node);
            return r + 1;
        }
        // At the budget the node returns kRestart, and every node above passes it up until runFill
        // restarts from the root.
        if (stats_.failures >= budget_) {
            undo(node);
            return kRestart;
        }
        // The word failed here: it leaves the domain, and what follows from that
        // holds for the rest of this node.
        if (!removeWord(s, word) || !propagate()) {
            ++stats_.failures;
            undo(node);
            return kFailed;
        }
        audit("after a word was refuted");
    }
}

// Turns the grid into the search tables. Each cell gets a letter set: all letters for a blank,
// none for a block, one bit for a letter. Each slot of two or more cells becomes a variable with
// its cells and crossings, and its domain holds every word of its length narrowed by the letters
// already in its cells. All trails, counters and levels start over.
bool CompleteSearch::build(Simpelarr& grid) {
    const int width = grid.width(), height = grid.height();
    width_ = width;
    const std::size_t cellCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const Language& language = w_.dictionary.language();
    cellSets_.assign(cellCount, 0);
    inSlot_.assign(cellCount, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = grid.get(x, y);
            std::uint32_t set = 0;
            if (c == BLANK) set = ~std::uint32_t{0};
            else if (c != BLOCK) {
                const unsigned char code = language.codeOf(static_cast<unsigned char>(c));
                // A byte that is no letter of the language matches no word.
                set = code != 0 ? std::uint32_t{1} << (code & 31) : 0;
            }
            cellSets_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = set;
        }

    // Variables: every slot of two or more cells.
    vars_.clear();
    // varAt maps each cell to the slot covering it in each direction, so a crossing is found by
    // looking up the other direction.
    std::vector<int> varAt[2];
    varAt[0].assign(cellCount, -1);
    varAt[1].assign(cellCount, -1);
    for (const EtOrd& slot : grid.slots()) {
        if (slot.len < 2) continue;
        Var v;
        v.length = slot.len;
        v.x = slot.x;
        v.y = slot.y;
        v.ret = slot.ret;
        for (int i = 0; i < slot.len; ++i) {
            const int cx = slot.ret == kAcross ? slot.x + i : slot.x;
            const int cy = slot.ret == kAcross ? slot.y : slot.y + i;
            v.cells[i] = cy * width + cx;
            v.cross[i] = -1;
            varAt[slot.ret][static_cast<std::size_t>(v.cells[i])] = static_cast<int>(vars_.size());
            inSlot_[static_cast<std::size_t>(v.cells[i])] = 1;
        }
        vars_.push_back(v);
    }
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Var& v = vars_[i];
        const int other = v.ret == kAcross ? kDown : kAcross;
        for (int p = 0; p < v.length; ++p) {
            const int t = varAt[other][static_cast<std::size_t>(v.cells[p])];
            if (t < 0) continue;
            const Var& u = vars_[static_cast<std::size_t>(t)];
            v.cross[p] = t;
            // The position in the crossing slot is the cell's column minus the across slot's
            // start, or its row minus the down slot's start. Example: width 10 and cell 23 in an
            // across slot starting at x 1 give position 2.
            v.crossPos[p] = other == kAcross ? (v.cells[p] % width) - u.x : (v.cells[p] / width) - u.y;
        }
    }

    // Domains: every word of the length, then the given letters.
    std::size_t total = 0, residueTotal = 0;
    byLength_.assign(BogPoint::kMaxLength + 1, {});
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Var& v = vars_[i];
        v.words = &index_->words(v.length);
        // All domains share one array and all residues another; each slot keeps its offset into
        // them.
        v.domain = total;
        total += static_cast<std::size_t>(v.words->blocks);
        v.residue = residueTotal;
        residueTotal += static_cast<std::size_t>(v.length) * 32;
        byLength_[static_cast<std::size_t>(v.length)].push_back(static_cast<int>(i));
    }
    domains_.assign(total, 0);
    count_.assign(vars_.size(), 0);
    assigned_.assign(vars_.size(), -1);
    given_.assign(vars_.size(), 0);
    weight_.assign(vars_.size(), 1);
    length_.assign(vars_.size(), 0);
    for (std::size_t i = 0; i < vars_.size(); ++i) length_[i] = vars_[i].length;
    residues_.assign(residueTotal, 0);
    queued_.assign(vars_.size(), 0);
    queue_.clear();
    queue_.reserve(vars_.size());
    domainTrail_.clear();
    savedBlocks_.clear();
    cellTrail_.clear();
    level_ = levels_ = 0;
    placed_ = 0;

    for (std::size_t i = 0; i < vars_.size(); ++i) {
        Var& v = vars_[i];
        std::uint64_t* d = domainOf(v);
        const int n = v.words->count;
        // Sets the first n bits: the full blocks, then part of the last one. Example: 130 words
        // fill two blocks and set 2 bits of the third.
        std::fill(d, d + n / 64, ~std::uint64_t{0});
        if (n % 64 != 0) d[n / 64] = (std::uint64_t{1} << (n % 64)) - 1;
        v.lo = 0;
        v.hi = v.words->blocks;
        count_[i] = n;
        // complete means the slot has no blank cell, and open means it has no fixed cell. Each
        // fixed cell ANDs the domain with the words having that letter there. A cell with an empty
        // set, a byte that is no letter, clears the domain.
        bool complete = true, open = true;
        for (int p = 0; p < v.length; ++p) {
            const std::uint32_t set = cellSets_[static_cast<std::size_t>(v.cells[p])];
            if (set == ~std::uint32_t{0}) {
                complete = false;
                continue;
            }
            open = false;
            const std::uint64_t* with = set != 0 ? v.words->withLetter(p, std::countr_zero(set)) : nullptr;
            for (int b = 0; b < v.hi; ++b) d[b] = with != nullptr ? d[b] & with[b] : 0;
        }
        if (!open) count_[i] = kernels_->count(d, v.lo, v.hi);
        trim(v);
        given_[i] = complete ? 1 : 0;
    }
    return true;
}

// Writes the words of assigned, non-given slots into blank cells only, so given letters and
// letters already written by a crossing slot stay. A letter code indexes the language's 32-byte
// alphabet.
void CompleteSearch::writeInto(Simpelarr& grid) const {
    const std::string_view alphabet(reinterpret_cast<const char*>(w_.dictionary.language().alphabet().data()), 32);
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        if (given_[i] || assigned_[i] < 0) continue;
        const Var& v = vars_[i];
        const int word = assigned_[i];
        for (int p = 0; p < v.length; ++p) {
            const int cx = v.cells[p] % width_, cy = v.cells[p] / width_;
            if (grid.get(cx, cy) == BLANK) grid.put(alphabet[v.words->letter(word, p)], cx, cy);
        }
    }
}

// Shows a copy of the grid with the words placed so far, in UTF-8, together with the status line,
// which is also stored as the run's status text. The grid itself is left unchanged.
void CompleteSearch::showProgress(Simpelarr& grid) {
    Host* host = grid.host();
    if (host == nullptr) return;
    Simpelarr shown(grid);
    writeInto(shown);
    std::vector<std::string> rows = shown.rowTexts();
    for (std::string& row : rows) row = Cp1252::toUtf8(row);
    char status[120];
    std::snprintf(status, sizeof status, "búsqueda completa: %d de %d palabras, reinicio %d         ", placed_,
                  static_cast<int>(vars_.size()), stats_.restarts);
    w_.runState.statusText = status;
    host->showProgress(Cp1252::toUtf8(status), rows);
    host->showCounters(Generator(w_).countersLine(), attemptStartText(w_.counters.attemptStart));
}

// Results: 1 when the grid is filled, and Generator::kInterrupted on Esc. kRefused, with a
// message, comes back for grids that fail the run check or have too long a word, for models no
// dictionary word fits, and when the search has tried everything. kFailed means the work limit ran
// out or a key skipped the attempt.
int CompleteSearch::runFill(Simpelarr& grid, bool /*seeded*/) {
    stats_ = Stats{};
    weigh_ = false;
    reason_.clear();
    auditFailure_.clear();
    audits_ = 0;
    userInterrupted_ = false;
    skipped_ = false;
    sinceCheck_ = 0;

    if (!grid.checkRuns()) return Generator::kRefused;
    grid.deriveSlots();
    int atX = 0, atY = 0, atRet = 0;
    const int longest = grid.longestRun(&atX, &atY, &atRet);
    if (longest > BogPoint::kMaxLength) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "La palabra en (%d,%d) tiene %d casillas; el diccionario solo tiene palabras de 2 a %d letras",
                      atX, atY, longest, BogPoint::kMaxLength);
        return refuse(grid, text);
    }

    index_ = &WordIndex::forDictionary(w_.dictionary);
    kernels_ = &bitKernels();
    build(grid);
    buildLemmaLinks();

    // The words of complete slots stand already: no other slot may take them.
    bool ok = true;
    for (std::size_t i = 0; i < vars_.size() && ok; ++i) {
        if (!given_[i] || count_[i] != 1) continue;
        Var& v = vars_[i];
        const int word = nextWord(v, 0);
        for (int u : byLength_[static_cast<std::size_t>(v.length)])
            if (u != static_cast<int>(i) && !removeWord(u, word)) ok = false;
        if (ok && links_ != nullptr && !removeSiblings(static_cast<int>(i), word)) ok = false;
    }
    failedVar_ = -1;
    // A non-given slot left with no word names itself in the message. The slots are queued up to
    // that point, so the first propagate sees all of them.
    for (std::size_t i = 0; i < vars_.size() && ok; ++i) {
        if (!given_[i] && count_[i] == 0) {
            failedVar_ = static_cast<int>(i);
            ok = false;
        }
        enqueue(static_cast<int>(i));
    }
    if (ok) ok = propagate();
    if (!ok) {
        char text[240];
        if (failedVar_ >= 0) {
            const Var& v = vars_[static_cast<std::size_t>(failedVar_)];
            std::snprintf(text, sizeof text,
                          "No se puede llenar el modelo: ninguna palabra del diccionario cabe en la palabra de %d "
                          "letras en (%d,%d) %s",
                          v.length, v.x + 1, v.y + 1, v.ret == kAcross ? "horizontal" : "vertical");
        } else {
            std::snprintf(text, sizeof text, "No se puede llenar el modelo con este diccionario");
        }
        // The empty mark takes back every change on the trails, leaving the domains and cell sets
        // as build made them.
        undo(Mark{0, 0, 0, 0});
        return refuse(grid, text);
    }

    // root marks the state after the first propagation; each restart undoes to it, so what was
    // proved before searching is kept.
    const Mark root = mark();
    audit("after the first propagation");
    // The budget is a failure count capped at workLimit_. After each restart the step grows by
    // half and is added to the failures so far. Example: were the first step 1000, the budgets
    // would be 1000, then failures + 1500, then failures + 2250.
    std::int64_t step = kFirstBudget;
    budget_ = std::min(step, workLimit_);
    int result = kFailed;
    for (;;) {
        result = search(grid);
        if (result != kRestart) break;
        undo(root);
        audit("after a restart");
        if (stats_.failures >= workLimit_) {
            result = kFailed;
            break;
        }
        ++stats_.restarts;
        // From the first restart on, slot choice weighs failures and lengths, and words are chosen
        // by lookahead.
        weigh_ = true;
        step += step / 2;
        budget_ = std::min(stats_.failures + step, workLimit_);
    }

    if (result == kSolved) {
        writeInto(grid);
        // A cell of no slot of two or more cells takes any letter.
        for (std::size_t c = 0; c < cellSets_.size(); ++c) {
            const int x = static_cast<int>(c) % width_, y = static_cast<int>(c) / width_;
            // Such a cell takes one of 26 consecutive letter codes drawn by the random source.
            if (!inSlot_[c] && grid.get(x, y) == BLANK)
                grid.put(w_.dictionary.language().externalOf(static_cast<unsigned char>(0x40 + 1 + w_.random.below(26))),
                         x, y);
        }
        grid.deriveSlots();
        return 1;
    }
    if (result == Generator::kInterrupted) return Generator::kInterrupted;
    // A plain failure inside the work limit, with no skipped attempt, means the search has tried
    // every possibility, so it is refused with a message. A spent work limit or a skip gives
    // kFailed without one.
    if (result == kFailed && !skipped_ && stats_.failures < workLimit_) {
        return refuse(grid, "No se puede llenar el modelo con este diccionario: la búsqueda completa ha probado "
                            "todas las posibilidades");
    }
    return kFailed;
}

}  // namespace bv
