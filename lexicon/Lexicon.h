#pragma once
// Lexicon: one language's sources opened together (thesaurus, hunspell's
// morphology, bilingual dictionary headwords, training-text counts and the
// short-word list) and the score tiers a word gets from them.
//
// The tiers (kTiers, documented in docs/file-formats.md) are meant to be read
// by a person: 50 and above, a word a general solver knows; below 30, proper
// names, abbreviations and rarities. judge() explains a score by the sources
// that gave it.
//
// The short-word list is looked up by the spelling and, failing that, by the
// spelling without its accents (the lists write what the crossword shows).
//
// Ownership: a Lexicon owns its readers; callers may use them directly
// (thesaurus(), morphology(), shortWords()) for clue suggestions. Words in and
// out are UTF-8.
//
// Failure: open() never fails as a whole: a source that is missing or
// unreadable is left out and named in notes(); a word is then judged by the
// sources there are (with none at all, every word is "other", 30).
//
// Threads: after open, judge() and the readers' const members may be called
// from several threads (the lemma cache has its own lock); open alone.
#include "lexicon/DictdIndex.h"
#include "lexicon/Morphology.h"
#include "lexicon/ShortWords.h"
#include "lexicon/Sources.h"
#include "lexicon/TextCounts.h"
#include "lexicon/Thesaurus.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bv::lex {

struct TierInfo {
    int score;
    std::string_view name;    // a few words
    std::string_view source;  // what puts a word there
};

// The tiers, highest first. A form (plural, feminine, verb form) scores
// kFormBelow under its lemma's tier when that is above its own.
inline constexpr TierInfo kTiers[] = {
    {80, "common word", "a thesaurus word that the bilingual dictionary lists or the training text uses in lower case twice or more"},
    {70, "word in use", "a headword of the bilingual dictionary, or a word the training text uses in lower case twice or more, that hunspell knows in lower case"},
    {60, "thesaurus word", "a thesaurus headword or a one-word synonym written in lower case"},
    {40, "speller entry", "a lower-case entry of hunspell's dictionary that no other source knows (archaic, regional, technical)"},
    {30, "other word", "a word of the word list no source knows, or one hunspell only builds from affixes"},
    {20, "name or abbreviation", "a word hunspell or the word list only knows capitalised, and a two-letter word missing from the short-word list"},
};
inline constexpr int kFormBelow = 5;
inline constexpr int kCommon = 80, kInUse = 70, kThesaurusWord = 60, kSpellerEntry = 40, kOtherWord = 30,
                     kNameOrAbbreviation = 20;
// Short words: of this many letters or fewer, a word missing from the
// language's short-word list is not taken above kNameOrAbbreviation.
inline constexpr std::size_t kShortListRules = 2;

class Lexicon {
public:
    struct Judgement {
        int score = kOtherWord;
        std::string tier;                   // the tier's name, or "short-word list", "form of LEMMA"
        std::vector<std::string> evidence;  // one line per source that spoke
    };

    // Opens the sources of `sources` that exist, and the short-word list at
    // `shortWordsFile` ("" for none).
    void open(const LanguageSources& sources, const std::string& shortWordsFile);

    // The score of one spelling (UTF-8, as the word list writes it).
    Judgement judge(std::string_view spelling) const;
    int score(std::string_view spelling) const { return judge(spelling).score; }

    // The lemmas of a spelling for the stem rule (lower case; see Morphology::lemmas).
    std::vector<std::string> lemmas(std::string_view spelling) const { return morphology_.lemmas(spelling); }

    const Thesaurus& thesaurus() const { return thesaurus_; }
    const Morphology& morphology() const { return morphology_; }
    const ShortWords& shortWords() const { return shortWords_; }
    const DictdIndex& bilingual() const { return bilingual_; }
    const TextCounts& textCounts() const { return counts_; }
    // One line per source: opened (with its size) or missing (with the reason).
    const std::vector<std::string>& notes() const { return notes_; }

private:
    // The score from the word's own sources (no lemma), with its evidence.
    int ownScore(const std::string& spelling, std::vector<std::string>* evidence, std::string* tier) const;
    int lemmaScore(const std::string& lemma) const;

    Thesaurus thesaurus_;
    Morphology morphology_;
    ShortWords shortWords_;
    DictdIndex bilingual_;
    TextCounts counts_;
    bool haveShortWords_ = false;
    bool nounsCapitalised_ = false;
    // Thesaurus headwords and one-word synonyms written in lower case (all of
    // them, as written, where nouns are capitalised), and the lower-case forms
    // of those written with a capital.
    std::unordered_set<std::string> lowerTerms_;
    std::unordered_set<std::string> capitalTerms_;
    std::vector<std::string> notes_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, int> lemmaCache_;
};

}  // namespace bv::lex
