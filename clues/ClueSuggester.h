#pragma once
// ClueSuggester: the chain of clue sources that proposes clues for an answer.
//
// Sources are asked in the order they were added (the designer and the
// command line add: the maker's clue memory, most recent first; the short-word
// list's conventional clue; the thesaurus synonym in the answer's form). Each
// suggestion carries the name of the source that gave it. The chain then
//   - drops every suggestion that contains the answer itself (as a word, or
//     inside a word when the answer has four letters or more), a form of the
//     answer's lemma, or another answer of four letters or more of the same
//     crossword (as a word, or a form of its lemma);
//   - drops repeats (the first source keeps a clue two sources give);
//   - puts the suggestions that fit the answer's clue cell at the print's
//     minimum size first, keeping the order otherwise.
// Words are compared folded: capitals, accents and the diaeresis dropped,
// Ñ kept as N, so "Árbol" and ARBOL are the same word.
//
// Lemmas come from a `Lemmas` function (the language's morphology); without
// one a word is its own lemma. The fitting test is a `Fits` function; without
// one the estimate of ClueFit.h is used.
//
// Failure: a source that fails gives no suggestions and the others go on.
// Ownership: the chain owns its sources. One thread at a time (sources such
// as the clue memory hold a connection).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

struct ClueSuggestion {
    std::string clue;    // UTF-8
    std::string source;  // the source's name, e.g. "memoria"
    bool fits = true;    // fits the clue cell at the print's minimum size

    bool operator==(const ClueSuggestion&) const = default;
};

// One source of clues. `clues` gets the answer in capitals (UTF-8) and gives
// its clues best first; it may give clues the chain will drop.
class ClueSource {
public:
    virtual ~ClueSource() = default;
    virtual std::string name() const = 0;
    virtual std::vector<std::string> clues(const std::string& answer) = 0;
};

// A source over a fixed table, for tests and for lists read by a caller.
class TableClueSource : public ClueSource {
public:
    TableClueSource(std::string name, std::vector<std::pair<std::string, std::string>> answerAndClue);
    std::string name() const override { return name_; }
    std::vector<std::string> clues(const std::string& answer) override;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> table_;
};

// The context an answer is suggested in.
struct SuggestContext {
    // Every answer of the crossword (capitals; the answer itself may be among them).
    std::vector<std::string> answers;
    // The answer's clue cell serves another answer too (half the room).
    bool sharedCell = false;
};

class ClueSuggester {
public:
    // The lemmas of a word (folded or not; any case); empty when unknown.
    using Lemmas = std::function<std::vector<std::string>(const std::string& word)>;
    // Does `clue` fit the clue cell (shared or not) at the print's minimum size?
    using Fits = std::function<bool(std::string_view clue, bool sharedCell)>;

    ClueSuggester() = default;
    ClueSuggester(ClueSuggester&&) = default;
    ClueSuggester& operator=(ClueSuggester&&) = default;

    void add(std::unique_ptr<ClueSource> source) { sources_.push_back(std::move(source)); }
    size_t sourceCount() const { return sources_.size(); }
    void setLemmas(Lemmas lemmas) {
        lemmas_ = std::move(lemmas);
        lemmaCache_.clear();
    }
    void setFits(Fits fits) { fits_ = std::move(fits); }

    // Every suggestion for `answer` (any case, UTF-8), fitting ones first.
    std::vector<ClueSuggestion> suggest(std::string_view answer, const SuggestContext& context = {}) const;
    // Is `clue` allowed for `answer` in `context` (the rules above)?
    bool allowed(std::string_view clue, std::string_view answer, const SuggestContext& context = {}) const;

    // A word folded for comparing: capitals without accents (UTF-8 in and out).
    static std::string fold(std::string_view utf8);
    // The words of a text, folded (runs of letters).
    static std::vector<std::string> wordsOf(std::string_view utf8);

private:
    // The word folded, then its lemmas folded; kept for the chain's life.
    const std::vector<std::string>& lemmasOf(const std::string& word) const;

    std::vector<std::unique_ptr<ClueSource>> sources_;
    Lemmas lemmas_;
    Fits fits_;
    mutable std::map<std::string, std::vector<std::string>> lemmaCache_;
};

}  // namespace bv
