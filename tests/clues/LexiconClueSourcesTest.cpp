// The language's sources of the suggestion chain on small fixtures: a
// hunspell dictionary with plural, feminine and participle rules, a
// thesaurus and a short-word list (tests/clues/data).
#include "clues/LexiconClueSources.h"
#include "clues/ClueSuggester.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

std::shared_ptr<ClueLanguage> fixture() {
    const std::string dir = std::string(BV_SOURCE_DIR) + "/tests/clues/data";
    lex::LanguageSources s;
    s.language = 9;
    s.name = "mini";
    s.hunspellDir = dir;
    s.hunspellName = "mini-es";
    s.thesaurus = dir + "/th_mini.dat";
    return ClueLanguage::load(s, dir + "/words-mini.txt");
}

ClueSuggester chainOf(const std::shared_ptr<ClueLanguage>& language) {
    ClueSuggester chain;
    chain.add(std::make_unique<ShortWordClueSource>(language));
    chain.add(std::make_unique<ThesaurusClueSource>(language));
    chain.setLemmas([language](const std::string& w) { return language->lemmasOf(w); });
    return chain;
}

std::vector<std::string> texts(const std::vector<ClueSuggestion>& s) {
    std::vector<std::string> out;
    for (const auto& x : s) out.push_back(x.clue);
    return out;
}

}  // namespace

TEST(LexiconClueSources, SynonymsInTheAnswersForm) {
    const auto language = fixture();
    ASSERT_TRUE(language->lexicon.morphology().isOpen());
    ThesaurusClueSource th(language);
    using V = std::vector<std::string>;
    struct Case {
        const char* answer;
        V want;
    } cases[] = {
        {"CASA", V{"Vivienda", "Hogar", "Residencia oficial"}},  // the lemma: phrases too, never itself
        {"CASAS", V{"Viviendas"}},                   // plural; HOGARS is no word, phrases cannot be inflected
        {"ATADA", V{"Sujetada", "Amarrada"}},        // a participle, feminine
        {"CANCION", V{"Copla", "Tonada"}},           // the grid drops the accent of CANCIÓN
        {"BLANCAS", V{"Albas", "Níveas"}},           // feminine plural; DIANA takes no -o → -as
        {"PERRO", V{}},                              // not in the thesaurus
        {"", V{}},
    };
    for (const Case& c : cases) EXPECT_EQ(th.clues(c.answer), c.want) << c.answer;
}

TEST(LexiconClueSources, ShortWordsBeforeSynonymsAndNoSharedLemma) {
    const auto language = fixture();
    const ClueSuggester chain = chainOf(language);
    const auto oro = chain.suggest("ORO");
    ASSERT_EQ(oro.size(), 4u);
    EXPECT_EQ(oro[0], (ClueSuggestion{"Metal precioso", "palabras cortas", true}));
    EXPECT_EQ(oro[1], (ClueSuggestion{"Símbolo: Au", "palabras cortas", true}));
    EXPECT_EQ(oro[2].source, "sinónimos");
    // AG's conventional clue names PLATA: no clue for AG in a crossword with PLATA
    // (a word of four letters or more), but one where ORO is the other answer.
    EXPECT_EQ(texts(chain.suggest("AG", {{"AG", "PLATA"}, false})), std::vector<std::string>{});
    EXPECT_EQ(texts(chain.suggest("AU", {{"AU", "ORO"}, false})), std::vector<std::string>{"Símbolo del oro"});
    // No suggestion shares a lemma with its answer: "Casas" for CASA, "Blanco" for BLANCAS.
    EXPECT_FALSE(chain.allowed("Casas de campo", "CASA"));
    EXPECT_FALSE(chain.allowed("Muy blanco", "BLANCAS"));
    EXPECT_FALSE(chain.allowed("Atar fuerte", "ATADA"));
    EXPECT_TRUE(chain.allowed("Diana", "BLANCAS"));
    // Nor a form of another answer's lemma (four letters or more).
    EXPECT_FALSE(chain.allowed("Sujetada", "ATADA", {{"ATADA", "SUJETAR"}, false}));
    EXPECT_TRUE(chain.allowed("Sujetada", "ATADA", {{"ATADA", "TAPAR"}, false}));
    for (const char* answer : {"CASA", "CASAS", "ATADA", "CANCION", "BLANCAS", "ORO"})
        for (const ClueSuggestion& s : chain.suggest(answer))
            EXPECT_TRUE(chain.allowed(s.clue, answer)) << answer << " / " << s.clue;
}

TEST(LexiconClueSources, MissingDataGivesNothing) {
    lex::LanguageSources s;
    s.language = 9;
    s.name = "none";
    s.hunspellDir = "/nonexistent";
    s.hunspellName = "none";
    s.thesaurus = "/nonexistent/th.dat";
    const auto language = ClueLanguage::load(s, "/nonexistent/words.txt");
    EXPECT_TRUE(chainOf(language).suggest("CASA").empty());
    EXPECT_FALSE(language->lexicon.notes().empty());
}

TEST(LexiconClueSources, EnyeIsALetterOfItsOwn) {
    const auto language = fixture();
    // The fixture's thesaurus knows "cana": CAÑA folds to CANA but is no spelling of it.
    for (const std::string& s : language->spellingsOf("CAÑA")) EXPECT_NE(s.find("\xC3\xB1"), std::string::npos) << s;
    ThesaurusClueSource th(language);
    EXPECT_TRUE(th.clues("CAÑA").empty());
    EXPECT_EQ(th.clues("CANA"), std::vector<std::string>{"Pelo blanco"});
}
