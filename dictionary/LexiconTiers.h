#pragma once
// LexiconTiers: the default scores of a dictionary from its language's
// lexicon (lexicon/Lexicon.h): every stored word without a score gets the
// best score the lexicon gives any spelling of it.
//
// The spellings come from the word lists the dictionary was made from (the
// Debian word lists keep accents and capitals the dictionary folds away:
// "si" and "sí" are one stored word, judged by the better); a stored word no
// list spells is judged by its own letters in lower case. A user's scored
// list, read before, keeps its scores: only unscored words are touched.
//
// Failure: a list that cannot be read is reported through the dictionary's
// Host and left out; the words are still judged. Nothing else fails.
// Threads: the dictionary's (changes alone).
#include "dictionary/BogPoint.h"
#include "dictionary/WordLemmas.h"
#include "lexicon/Lexicon.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bv {

struct TierSummary {
    std::int64_t judged = 0;                 // words given a score
    std::array<std::int64_t, 101> perScore{};  // how many took each score
};

TierSummary applyLexiconTiers(BogPoint& dictionary, const lex::Lexicon& lexicon,
                              const std::vector<std::string>& wordLists);

// The lemmas of the stored words, from hunspell's analyses of each spelling
// the word lists have of them (for the lemma side file, WordLemmas).
WordLemmas lemmasOf(BogPoint& dictionary, const lex::Lexicon& lexicon, const std::vector<std::string>& wordLists);

// The UTF-8 spellings of the word lists that fold to the stored word
// `external` (Windows-1252, as the dictionary shows it); its own lower-case
// letters when no list spells it. For `dict score --explain`.
std::vector<std::string> spellingsOf(const BogPoint& dictionary, std::string_view external,
                                     const std::vector<std::string>& wordLists);

}  // namespace bv
