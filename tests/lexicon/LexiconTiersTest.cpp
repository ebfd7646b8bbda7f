// Tier assignment on a small fixture of each source: a thesaurus headword, a
// synonym-only word, an affix-built word, a capitalised entry, forms of known
// words, the short-word list, and a language whose sources are all missing.
#include "lexicon/Lexicon.h"

#include <gtest/gtest.h>

#include <string>

using namespace bv::lex;

namespace {

const std::string kData = std::string(BV_SOURCE_DIR) + "/tests/lexicon/data";

struct TierCase {
    const char* spelling;
    int score;
    const char* tier;
};

}  // namespace

TEST(LexiconTiers, EachSourceGivesItsTier) {
    Lexicon lex;
    lex.open(sourcesFor(9, kData + "/root"), kData + "/words-es.txt");
    for (const std::string& n : lex.notes()) EXPECT_EQ(n.find("left out"), std::string::npos) << n;
    const TierCase cases[] = {
        {"casa", 80, "common word"},        // thesaurus headword, bilingual headword, training text
        {"perro", 80, "common word"},
        {"vivienda", 60, "thesaurus word"}, // only a synonym
        {"hogar", 60, "thesaurus word"},
        {"repisa", 60, "thesaurus word"},   // hunspell builds it (re + pisa): judged by its own sources
        {"viviendas", 55, "form of vivienda"},
        {"casas", 75, "form of casa"},
        {"meitad", 40, "speller entry"},    // an entry no other source knows
        {"tapar", 40, "speller entry"},
        {"tapada", 35, "form of tapar"},
        {"españa", 20, "name or abbreviation"},  // hunspell knows it only capitalised
        {"España", 20, "name or abbreviation"},
        {"repiso", 30, "other word"},       // no source knows it
        {"au", 65, "short-word list"},
        {"AU", 65, "short-word list"},
        {"mía", 80, "short-word list"},     // the list writes it as the grid shows it: MIA
        {"xy", 20, "name or abbreviation"}, // two letters, not in the list
    };
    for (const TierCase& c : cases) {
        const Lexicon::Judgement j = lex.judge(c.spelling);
        EXPECT_EQ(j.score, c.score) << c.spelling;
        EXPECT_EQ(j.tier, c.tier) << c.spelling;
        EXPECT_FALSE(j.evidence.empty()) << c.spelling;
    }
    const auto casa = lex.judge("casa").evidence;
    EXPECT_NE(std::find(casa.begin(), casa.end(), "bilingual dictionary: a headword"), casa.end());
}

TEST(LexiconTiers, TiersAreOrderedAndFiftyDividesThem) {
    int last = 101;
    for (const TierInfo& t : kTiers) {
        EXPECT_LT(t.score, last);
        last = t.score;
    }
    EXPECT_GE(kThesaurusWord - kFormBelow, 50);  // a form of a thesaurus word stays publishable
    EXPECT_LT(kSpellerEntry, 50);
    EXPECT_LE(kNameOrAbbreviation, 30);
}

TEST(LexiconTiers, MissingSourcesAreNamedAndWordsStillJudged) {
    Lexicon lex;
    lex.open(sourcesFor(9, kData + "/nowhere"), kData + "/nowhere/words.txt");
    ASSERT_EQ(lex.notes().size(), 5u);
    for (const std::string& n : lex.notes()) EXPECT_NE(n.find("left out"), std::string::npos) << n;
    EXPECT_EQ(lex.judge("casa").score, kOtherWord);
    EXPECT_EQ(lex.judge("xy").score, kOtherWord);  // no list: short words are judged like others
}
