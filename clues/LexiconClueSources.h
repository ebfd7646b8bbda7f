#pragma once
// LexiconClueSources: the language's own data as sources of the suggestion
// chain, read through lexicon/ (never here):
//   - ShortWordClueSource: the conventional clues of the short-word list
//     ("Símbolo del oro"), in the list's order;
//   - ThesaurusClueSource: a synonym of the answer from the thesaurus, put
//     into the answer's form by hunspell's generation (CASAS → "Viviendas",
//     ATADA → "Sujetada"). The answer is looked up as written and, since
//     grids drop accents, through the thesaurus headwords with the same
//     letters (CANCION → canción); an inflected answer through its lemmas.
//     The headwords that list the answer as their synonym count as synonyms
//     too. A synonym of several words is offered as it is only when the
//     answer is its own lemma; a one-word synonym that cannot be put into the
//     answer's form (its last letter, and the -a/-o of a feminine or masculine
//     form) is left out. Synonyms listed in more of the answer's meanings come
//     first, then those of the earlier meaning (the main sense) in the
//     thesaurus's order; the headwords that list the answer last.
// ClueLanguage owns the readers; the sources share it. After load, any
// number of sources may read it; each source is used by one thread at a time.
#include "clues/ClueSuggester.h"
#include "lexicon/Lexicon.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bv {

struct ClueLanguage {
    lex::Lexicon lexicon;
    // A folded thesaurus word (capitals, no accents) → the headwords and
    // one-word synonyms spelt so.
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
    // A one-word synonym as written (lower case) → the headwords that list it:
    // the thesaurus read the other way (RÍO is no headword, but a synonym of
    // "arroyo").
    std::unordered_map<std::string, std::vector<std::string>> listedBy;

    // Opens what exists of the language's data (Lexicon::open); its notes
    // say what was left out.
    static std::shared_ptr<ClueLanguage> load(const lex::LanguageSources& sources, const std::string& shortWordsFile);
    // The spellings an answer may stand for (lower case, accents as the
    // thesaurus writes them), the answer's own lower-case form first.
    std::vector<std::string> spellingsOf(const std::string& answer) const;
    // The lemmas of a word through the morphology, over those spellings.
    std::vector<std::string> lemmasOf(const std::string& word) const;
};

class ShortWordClueSource : public ClueSource {
public:
    static constexpr const char* kName = "palabras cortas";
    explicit ShortWordClueSource(std::shared_ptr<const ClueLanguage> language) : language_(std::move(language)) {}
    std::string name() const override { return kName; }
    std::vector<std::string> clues(const std::string& answer) override;

private:
    std::shared_ptr<const ClueLanguage> language_;
};

class ThesaurusClueSource : public ClueSource {
public:
    static constexpr const char* kName = "sinónimos";
    static constexpr size_t kMaxClues = 12;
    explicit ThesaurusClueSource(std::shared_ptr<const ClueLanguage> language) : language_(std::move(language)) {}
    std::string name() const override { return kName; }
    std::vector<std::string> clues(const std::string& answer) override;

private:
    std::shared_ptr<const ClueLanguage> language_;
};

}  // namespace bv
