#pragma once
// CompleteSearch: the second way to fill a work grid, for grids the route search
// cannot see through (dense grids, few clue cells).
//
// Every slot of two or more cells is a variable whose domain is a bitset over the
// dictionary's words of its length (WordIndex), with its word count kept as
// words leave. Whether a letter still has a word at a position is asked of the
// block that last held one (a residue per slot, position and letter, a hint
// that needs no undo), and the blocks are read only when that word has gone.
// A sparse domain (fewer words than blocks) is read word by word instead, for
// its letters and when a crossing takes letters away.
// Every cell keeps the set of letters its slots still allow, and after every placement the sets and the
// domains are brought back into agreement (arc consistency over the crossings,
// to a fixed point), with "no word twice" as one more constraint: a placed word
// leaves the domain of every other slot of its length. The next slot is one
// whose domain has a single word, else the one with the smallest domain for its
// failure weight (each wipe-out adds one to the weight of the slot it emptied),
// and from the run's first restart on for its failure weight times its length:
// the weights learned before a restart steer the next descent, and long slots,
// which cross the most others, are placed before short ones of a like ratio;
// its words are tried from a random word number on (with scores: the best score
// band left first, from a random number within it), from the first restart on
// of the next 24 words the one that leaves its crossing slots the most words
// first, and a word that failed is taken out of the domain before the next one
// is tried. A search that has
// failed more often than its budget starts again from the top with a budget half
// as large again, keeping the weights. Budgets count failures, never time, so a
// seed gives the same crossword on every machine.
//
// What it keeps: clue cells, every letter already in the grid (the model's letters,
// forced words), and slots that are complete before the search, which are taken
// as the user wrote them (not looked up), while no other slot may repeat them.
// Seed letters are not put: the random word order already varies the
// crosswords, and a random letter could make a dense grid impossible. A cell that
// belongs to no slot of two or more cells gets a random letter. Only the cells
// that were empty are written, so given letters keep their exact form.
//
// Results of runFill, as the route search's: 1 filled; 0 no fill within the work
// limit (a failed attempt: the batch loops try again); kInterrupted after Esc;
// kRefused when
// the grid cannot be filled at all, after a report saying why (a slot longer
// than the dictionary's words, a slot no word fits, or a search that tried every
// possibility). On anything but 1 the grid is left as it was given.
//
// The host is asked for a key every 128 search nodes (a node costs microseconds
// on the grids this is for); the progress display shows the words placed so
// far. The digit key d takes the last 2d words back and the search goes on from
// there (when fewer stand, the run ends as a failed attempt). No allocation per
// node: domains, counts and the undo trail are sized once per run and only grow
// when a deeper search needs more room. The bitset loops run on BitKernels
// (the processor's newer instructions where it has them, the same results).
//
// A CompleteSearch borrows everything from its FillWorld (the route is not used);
// it keeps nothing between runs but the statistics of the last one. One search
// per thread; searches on several threads may read one dictionary and the word
// index kept with it (WordIndex::forDictionary), which nobody may change
// meanwhile. Nothing throws.
#include "engine/BitKernels.h"
#include "engine/FillWorld.h"
#include "engine/Simpelarr.h"
#include "dictionary/WordIndex.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bv {

class CompleteSearch {
public:
    static constexpr std::int64_t kDefaultWorkLimit = 200000;  // failures per run
    static constexpr std::int64_t kFirstBudget = 100;          // failures before the first restart
    static constexpr unsigned kCheckEvery = 128;               // nodes between key checks
    static constexpr int kLookahead = 24;                      // candidates weighed per word tried

    static constexpr std::string_view kUnfillableCaption = "Generar";

    struct Stats {
        std::int64_t nodes = 0;     // words tried
        std::int64_t failures = 0;  // tries that failed and wipe-outs after a refuted word
        int restarts = 0;
    };

    explicit CompleteSearch(const FillWorld& world);
    CompleteSearch(const CompleteSearch&) = delete;
    CompleteSearch& operator=(const CompleteSearch&) = delete;

    // One attempt; see the results in the class comment. `seeded` only says that
    // the document's letters were left out by the caller: no seed letters are put.
    int runFill(Simpelarr& grid, bool seeded);

    // Failures after which a run gives up as a failed attempt (at least 1).
    void setWorkLimit(std::int64_t failures) { workLimit_ = failures < 1 ? 1 : failures; }
    const Stats& stats() const { return stats_; }
    // Why the last run answered kRefused (the text it reported); empty otherwise.
    const std::string& reason() const { return reason_; }

    // The per-slot fields the choice of the next slot reads (one entry a slot).
    struct SlotTable {
        std::span<const int> count;            // words in the domain
        std::span<const int> assigned;         // placed word, else -1
        std::span<const std::uint8_t> given;   // complete before the search
        std::span<const std::int64_t> weight;  // 1 + the wipe-outs of its domain
        std::span<const int> length;           // letters
    };
    // The slot to fill next (see the class comment): a slot with one word left,
    // else the smallest count / weight, or with `longFirst` the smallest
    // count / (weight * length); the first such slot on a tie; -1 when every
    // slot is placed or given.
    static int chooseSlot(const SlotTable& slots, bool longFirst);

    // Checking aid: when on, every placement, propagation and undo of the next
    // runs is followed by a recount of every domain from its words (its count,
    // its block range and the letters it allows at each position, as the
    // search reads them); the first disagreement found is kept (slow: for tests).
    void setAudit(bool on) { audit_ = on; }
    // The first disagreement the audit found ("" when none), and how many audits ran.
    const std::string& auditFailure() const { return auditFailure_; }
    std::int64_t audits() const { return audits_; }

private:
    struct Var {
        int length = 0;
        int x = 0, y = 0, ret = 0;
        int cells[25] = {};
        int cross[25] = {};     // the crossing variable at each cell, -1 when none
        int crossPos[25] = {};  // this cell's position in that variable
        const WordIndex::Words* words = nullptr;
        std::size_t domain = 0;  // offset of the domain in domains_
        std::size_t residue = 0; // offset of its length * 32 residues in residues_
        int lo = 0, hi = 0;      // blocks outside [lo, hi) are zero
        std::int64_t stamp = -1;  // level at which the domain was last saved
    };
    struct DomainSave {
        int var;
        int lo, hi, count, assigned;
        std::size_t at;  // its blocks in savedBlocks_
    };
    struct CellSave {
        int cell;
        std::uint32_t set;
    };
    struct Mark {
        std::size_t domains, blocks, cells;
        std::int64_t level;
    };
    static constexpr int kRestart = -30000;
    static constexpr int kFailed = 0;
    static constexpr int kSolved = 1;

    bool build(Simpelarr& grid);
    std::uint64_t* domainOf(Var& v) { return domains_.data() + v.domain; }
    std::int32_t* residueOf(Var& v) { return residues_.data() + v.residue; }
    Mark mark();
    void undo(const Mark& m);
    void save(int var);
    void setCell(int cell, std::uint32_t set);
    void trim(Var& v);
    void audit(const char* where);
    // Takes the words without a letter of `keep` at `pos` out of the domain of
    // `var`; false when it is empty then. `removed` are the letters just lost.
    bool restrict(int var, int pos, std::uint32_t keep, std::uint32_t removed);
    // Keeps the words of v's domain whose letter at `pos` is in `keep`, reading
    // each word's letter (for sparse domains); returns how many stay.
    int keepDirect(Var& v, int pos, std::uint32_t keep);
    std::uint32_t lettersAt(int var, int pos, std::uint32_t among);
    void enqueue(int var);
    bool propagate();
    bool assign(int var, int word);
    bool removeWord(int var, int word);
    int choose();
    int nextWord(Var& v, int from);
    // Of the next kLookahead words of the domain in [lo, hi) from `from` on
    // (round to lo), the one whose letters leave the crossing slots the most
    // words (the product of the counts of their words with its letter at each
    // open crossing); the first such one on a tie; -1 when none is left there.
    // Before the run's first restart only the first of them (weighing costs
    // more than it saves on grids that fill without a restart).
    int lookahead(int var, int from, int lo, int hi);
    // The next word to try at a node: lookahead over the best score band left in
    // the domain (the whole domain without score bands), from a random number of
    // that band on; `from` keeps that start while the band stays the same.
    int nextPreferred(int var, int& from);
    int search(Simpelarr& grid);
    int check(Simpelarr& grid);
    void showProgress(Simpelarr& grid);
    void writeInto(Simpelarr& grid) const;
    int refuse(Simpelarr& grid, const std::string& text);
    int randomBelow(int n);

    FillWorld w_;
    std::int64_t workLimit_ = kDefaultWorkLimit;
    Stats stats_;
    std::string reason_;

    WordIndex* index_ = nullptr;
    // At a score floor with lemmas (FillWorld::lemmas): for each length, the
    // lemma numbers of each word number, and for each lemma number its words
    // (length, word number). A placed word takes every word sharing a lemma
    // out of every other slot, as it takes itself. Kept per thread across
    // searches while the index and the lemmas stay the same.
    struct LemmaLinks {
        const WordIndex* index = nullptr;
        std::uint64_t indexGeneration = 0, lemmasGeneration = 0;
        std::vector<std::vector<std::vector<std::uint32_t>>> idsByLength;  // [length][word] -> ids
        std::vector<std::vector<std::pair<int, int>>> members;             // [id] -> (length, word)
    };
    const LemmaLinks* links_ = nullptr;
    void buildLemmaLinks();
    // Takes the words sharing a lemma with `word` (of `var`'s length) out of the other slots.
    bool removeSiblings(int var, int word);
    int width_ = 0;
    std::vector<Var> vars_;
    // Per slot, in arrays of their own beside vars_: the fields choose() reads
    // for every slot at every node, so that its scan touches a few cache lines.
    std::vector<int> count_;            // words in the domain
    std::vector<int> assigned_;         // word number once placed, else -1
    std::vector<std::uint8_t> given_;   // complete before the search
    std::vector<std::int64_t> weight_;  // 1 + the wipe-outs of the slot's domain
    std::vector<int> length_;           // letters
    std::vector<std::uint64_t> domains_;
    std::vector<std::uint32_t> cellSets_;  // per cell; 0 for clue cells
    std::vector<std::uint8_t> inSlot_;     // per cell: belongs to a variable
    std::vector<std::vector<int>> byLength_;
    std::vector<DomainSave> domainTrail_;
    std::vector<std::uint64_t> savedBlocks_;
    std::vector<std::int32_t> support_ = std::vector<std::int32_t>(25 * 32);  // lookahead's counts
    std::vector<std::int32_t> residues_;  // per slot, position and letter: a block that held a word
    const BitKernels* kernels_ = nullptr;
    std::vector<CellSave> cellTrail_;
    std::vector<int> queue_;
    std::vector<std::uint8_t> queued_;
    std::int64_t level_ = 0, levels_ = 0;
    std::int64_t budget_ = 0;
    int placed_ = 0;
    unsigned sinceCheck_ = 0;
    bool skipped_ = false;  // a digit key cut the search short: a failure proves nothing
    bool userInterrupted_ = false;
    int failedVar_ = -1;  // the slot emptied by the last wipe-out
    // From the first restart on: the lookahead weighs candidates, and long slots go first.
    bool weigh_ = false;
    bool audit_ = false;
    std::string auditFailure_;
    std::int64_t audits_ = 0;
};

int runCompleteFill(const FillWorld& world, Simpelarr& grid, bool seeded);

}  // namespace bv
