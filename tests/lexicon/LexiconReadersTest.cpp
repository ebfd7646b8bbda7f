// The lexicon's readers on small fixtures: the thesaurus in two encodings,
// hunspell's morphology on a tiny dictionary, the short-word list, and a table
// of hostile inputs for each.
#include "lexicon/Encoding.h"
#include "lexicon/Morphology.h"
#include "lexicon/ShortWords.h"
#include "lexicon/Sources.h"
#include "lexicon/Thesaurus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bv::lex;

namespace {

// BV_SOURCE_DIR is supplied at build time, so the fixtures are found whatever the working
// directory.
const std::string kData = std::string(BV_SOURCE_DIR) + "/tests/lexicon/data";

// Copies the views into strings so that EXPECT_EQ can compare them with a vector<string>.
std::vector<std::string> strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

}  // namespace

TEST(Encoding, ConvertsTheNamedEncodingsAndFoldsCase) {
    // Both spellings of the encoding name are accepted.
    EXPECT_EQ(toUtf8("\xe1rbol", "ISO8859-1").value(), "árbol");
    EXPECT_EQ(toUtf8("\xe1rbol", "iso-8859-1").value(), "árbol");
    EXPECT_EQ(toUtf8("\xa4", "ISO8859-15").value(), "€");
    EXPECT_EQ(toUtf8("\x80", "windows-1252").value(), "€");
    EXPECT_EQ(toUtf8("a\xff" "b", "UTF-8").value(), "a\xEF\xBF\xBD" "b");  // bad byte -> U+FFFD
    // An encoding the reader does not know gives an empty result rather than guessed text.
    EXPECT_FALSE(toUtf8("x", "KOI8-R").has_value());
    // Case folding covers the letters beyond ASCII in both directions.
    EXPECT_EQ(lowerUtf8("ÁRBOL ÑANDÚ ÞÆÐ ŒŠ"), "árbol ñandú þæð œš");
    EXPECT_EQ(upperUtf8("árbol ñandú þæð œš"), "ÁRBOL ÑANDÚ ÞÆÐ ŒŠ");
    EXPECT_TRUE(startsUpper("España"));
    EXPECT_FALSE(startsUpper("españa"));
    // Counts code points, not bytes: "ñandú" is 5 letters in 7 bytes.
    EXPECT_EQ(utf8Length("ñandú"), 5u);
    // Only some accents are removed: Ñ, æ, ø, å, ä and ö stay as they are, while á, ú, ü, à and â
    // lose theirs.
    EXPECT_EQ(withoutAccents("mía Ñandú pingüino àâ æøåäö"), "mia Ñandu pinguino aa æøåäö");
}

TEST(Thesaurus, ReadsEntriesMeaningsAndSynonymsInUtf8) {
    Thesaurus th;
    std::string error;
    // The encoding comes from the file's first line and is reported as written there.
    ASSERT_TRUE(th.load(kData + "/th_latin1.dat", &error)) << error;
    EXPECT_EQ(th.encoding(), "ISO8859-1");
    EXPECT_EQ(th.size(), 2u);
    EXPECT_EQ(th.problems(), 0u);
    // Meanings come in file order, and the part of speech keeps its parentheses.
    const auto casa = th.meaningsOf("casa");
    ASSERT_EQ(casa.size(), 2u);
    EXPECT_EQ(casa[0].partOfSpeech, "(sust.)");
    EXPECT_EQ(strings(casa[0].synonyms), (std::vector<std::string>{"vivienda", "hogar", "domicilio"}));
    // A synonym of two words stays one synonym.
    EXPECT_EQ(strings(casa[1].synonyms), (std::vector<std::string>{"Casa Blanca", "familia"}));
    EXPECT_TRUE(th.hasHeadword("árbol"));
    EXPECT_TRUE(th.hasHeadword("ÁRBOL"));  // through its lower-case form
    // Lookup folds case but not accents.
    EXPECT_FALSE(th.hasHeadword("arbol"));
    EXPECT_EQ(th.meaningsOf("ÁRBOL").size(), 1u);
    std::vector<std::string> heads, syns;
    th.forEachHeadword([&](std::string_view h) { heads.emplace_back(h); });
    th.forEachSynonym([&](std::string_view s) { syns.emplace_back(s); });
    EXPECT_EQ(heads, (std::vector<std::string>{"casa", "árbol"}));
    // forEachSynonym visits each synonym of every meaning, seven in this fixture.
    EXPECT_EQ(syns.size(), 7u);
}

TEST(Thesaurus, SkipsDamagedEntriesAndKeepsTheRest) {
    Thesaurus th;
    ASSERT_TRUE(th.load(kData + "/th_utf8.dat"));
    EXPECT_EQ(th.size(), 3u);      // perro, corte and the cut-off "cut"
    EXPECT_EQ(th.problems(), 2u);  // the line without a count, the cut-off entry
    // at(0) throws when there are no meanings, so a missing entry fails the test instead of
    // reading past the end.
    EXPECT_EQ(th.meaningsOf("perro").at(0).synonyms.size(), 3u);
    EXPECT_EQ(th.meaningsOf("cut").size(), 1u);
}

// `readable` is what parse must return; the error must be empty exactly when it is true.
struct HostileThesaurus {
    const char* name;
    std::string bytes;
    bool readable;
};

TEST(Thesaurus, HostileInputs) {
    // Only empty input and an unknown encoding are unreadable; every other damage is skipped or
    // tolerated. The NUL case gives its length, 18, so the NULs are kept.
    const std::vector<HostileThesaurus> cases = {
        {"empty", "", false},
        {"unknown encoding", "EBCDIC\nx|1\n-|y\n", false},
        {"only the encoding", "UTF-8\n", true},
        {"count not a number", "UTF-8\nx|one\n-|y\n", true},
        {"huge count", "UTF-8\nx|99999999999\n-|y\n", true},
        {"negative count", "UTF-8\nx|-3\n", true},
        {"empty headword", "UTF-8\n|1\n-|y\n", true},
        {"no synonyms", "UTF-8\nx|1\n\n", true},
        {"bars only", "UTF-8\nx|1\n||||\n", true},
        {"NUL bytes", std::string("UTF-8\nx\0y|1\n-|a\0b\n", 18), true},
        {"invalid UTF-8", "UTF-8\n\xff\xfe|1\n-|\xc3\n", true},
        {"CR line ends", "UTF-8\r\nx|1\r\n-|y\r\n", true},
        {"byte-order mark", "\xEF\xBB\xBFUTF-8\nx|1\n-|y\n", true},
        {"unclosed note", "UTF-8\nx|1\n-|y (note\n", true},
        {"note only", "UTF-8\nx|1\n-|(note)\n", true},
    };
    for (const auto& c : cases) {
        Thesaurus th;
        std::string error;
        EXPECT_EQ(th.parse(c.bytes, &error), c.readable) << c.name;
        EXPECT_EQ(error.empty(), c.readable) << c.name;
        // Every question still answers without fault.
        th.forEachHeadword([&](std::string_view h) { (void)th.meaningsOf(h); });
        // Damaged lines such as "||||" must not yield empty synonyms.
        th.forEachSynonym([](std::string_view s) { EXPECT_FALSE(s.empty()); });
        (void)th.hasHeadword("x");
    }
    Thesaurus missing;
    std::string error;
    EXPECT_FALSE(missing.load(kData + "/no-such.dat", &error));
    // The error names the file that could not be read.
    EXPECT_NE(error.find("no-such.dat"), std::string::npos);
}

class MorphologyTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before any check runs on a closed dictionary.
    void SetUp() override { ASSERT_TRUE(m.open(kData + "/mini.aff", kData + "/mini.dic")); }
    Morphology m;
};

TEST_F(MorphologyTest, KnowsEntriesFormsAndProperNames) {
    EXPECT_TRUE(m.isKnown("casa"));
    EXPECT_TRUE(m.isKnown("casas"));
    EXPECT_TRUE(m.isKnown("CASAS"));
    EXPECT_TRUE(m.isKnown("España"));
    // isKnownLowerCase needs the lower-case form to be known. "España" is known only capitalised,
    // while "ÁRBOLES" passes through "árboles".
    EXPECT_FALSE(m.isKnownLowerCase("España"));
    EXPECT_FALSE(m.isKnownLowerCase("ESPAÑA"));
    EXPECT_TRUE(m.isKnownLowerCase("ÁRBOLES"));
    EXPECT_FALSE(m.isKnown("xyz"));
    // isEntry only accepts dictionary stems, not inflected forms such as "casas" or prefix-built
    // words such as "repisa".
    EXPECT_TRUE(m.isEntry("casa"));
    EXPECT_FALSE(m.isEntry("casas"));
    EXPECT_FALSE(m.isEntry("repisa"));
}

TEST_F(MorphologyTest, LemmasFollowInflectionsNotPrefixes) {
    EXPECT_EQ(m.lemmas("casas"), (std::vector<std::string>{"casa"}));
    // Lemmas follow suffixes back to the entry: "tapada" gives the verb "tapar".
    EXPECT_EQ(m.lemmas("tapada"), (std::vector<std::string>{"tapar"}));
    EXPECT_EQ(m.lemmas("tapa"), (std::vector<std::string>{"tapa"}));
    EXPECT_TRUE(m.lemmas("repisa").empty());  // re + pisa: a word of its own
    // stems() still reports the stem under the prefix, while lemmas() gives none.
    EXPECT_EQ(m.stems("repisa"), (std::vector<std::string>{"pisa"}));
    const auto a = m.analyze("repisa");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].prefix, "re");
    EXPECT_EQ(a[0].stem, "pisa");
}

TEST_F(MorphologyTest, GeneratesAWordInTheFormOfAnother) {
    // generate(word, model) inflects the word like the model: "casas" is a plural, so "tapa" gives
    // "tapas".
    EXPECT_EQ(m.generate("tapa", "casas"), (std::vector<std::string>{"tapas"}));
    EXPECT_EQ(m.generate("árbol", "casas"), (std::vector<std::string>{}));  // árbol takes -es, not -s
    // An unknown word on either side gives an empty result.
    EXPECT_TRUE(m.generate("xyz", "casas").empty());
    EXPECT_TRUE(m.generate("casa", "xyz").empty());
}

TEST(Morphology, AClosedOrMissingDictionaryKnowsNothing) {
    Morphology m;
    std::string error;
    // The error names the affix file, and the object stays closed.
    EXPECT_FALSE(m.open(kData + "/none.aff", kData + "/none.dic", &error));
    EXPECT_NE(error.find("none.aff"), std::string::npos);
    EXPECT_FALSE(m.isOpen());
    // A closed Morphology answers false or empty rather than failing.
    EXPECT_FALSE(m.isKnown("casa"));
    EXPECT_TRUE(m.stems("casa").empty());
    EXPECT_TRUE(m.generate("casa", "casas").empty());
}

TEST(Morphology, HostileWordsAnswerWithoutFault) {
    Morphology m;
    ASSERT_TRUE(m.open(kData + "/mini.aff", kData + "/mini.dic"));
    // Besides empty, NUL and over-long words, these include text shaped like hunspell's field
    // ("st:") and flag ("/S") syntax.
    const std::vector<std::string> words = {"", " ", "\xff\xfe", std::string(5000, 'a'), std::string("ca\0sa", 5),
                                            "ca sa", "st:casa fl:S", "-", "/S"};
    for (const std::string& w : words) {
        (void)m.isKnown(w);
        (void)m.analyze(w);
        (void)m.lemmas(w);
        (void)m.generate(w, w);
        (void)m.generate("casa", w);
    }
}

TEST(ShortWords, ParsesEntriesGathersCluesAndFindsAnyCase) {
    ShortWords sw;
    std::string error;
    // After the header, '#' lines and blank lines are skipped. Only the first two ';' split a
    // line, so a clue may hold more. "re" and "RE" merge into one entry spelled RE with both
    // clues, which leaves three entries.
    ASSERT_TRUE(sw.parse("brisvane short words 1\n# notes\n\nAU;80;Símbolo del oro\nre;85;Nota musical\n"
                         "RE;85;Segunda nota; la de la escala\nÑU;75;Antílope africano\n",
                         &error))
        << error;
    EXPECT_TRUE(sw.problems().empty());
    ASSERT_EQ(sw.entries().size(), 3u);
    // find() ignores case and returns a null pointer when the word is absent.
    const auto* re = sw.find("re");
    ASSERT_NE(re, nullptr);
    EXPECT_EQ(re->word, "RE");
    EXPECT_EQ(re->score, 85);
    EXPECT_EQ(re->clues, (std::vector<std::string>{"Nota musical", "Segunda nota; la de la escala"}));
    EXPECT_NE(sw.find("ñu"), nullptr);
    EXPECT_EQ(sw.find("ZZ"), nullptr);
}

TEST(ShortWords, HostileLinesAreReportedAndSkipped) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"AU;80", "expected WORD;SCORE;CLUE"},
        {";80;Nada", "the word must be"},
        {"A U;80;Blank", "the word must be"},
        {"A1;80;Digit", "the word must be"},
        {"ABCDEFGHIJ;80;Long", "the word must be"},
        {"AU;;Oro", "the score must be"},
        {"AU;101;Oro", "the score must be"},
        {"AU;-1;Oro", "the score must be"},
        {"AU;8x;Oro", "the score must be"},
        {"AU;80;", "the clue must be"},
        {"AU;80;" + std::string(300, 'x'), "the clue must be"},
        {"AU;80;Oro\x1b[31m", "control character"},
        {"AU;80;Oro\xc2\x9b", "control character"},
        {"AU;80;\xff", "not UTF-8"},
    };
    for (const auto& [line, why] : bad) {
        ShortWords sw;
        // The bad line is the file's third, after the header and one good entry. A bad line does
        // not fail the parse; it is reported and skipped.
        ASSERT_TRUE(sw.parse("brisvane short words 1\nOS;70;Plural de hueso\n" + line + "\n"));
        EXPECT_EQ(sw.entries().size(), 1u) << line;
        ASSERT_EQ(sw.problems().size(), 1u) << line;
        EXPECT_EQ(sw.problems()[0].rfind("line 3: ", 0), 0u) << sw.problems()[0];
        EXPECT_NE(sw.problems()[0].find(why), std::string::npos) << line << " -> " << sw.problems()[0];
    }
    ShortWords twice;
    // For a duplicate word the first score stays and the second line is reported as a problem.
    ASSERT_TRUE(twice.parse("brisvane short words 1\nAU;80;Oro\nAU;70;Otro\n"));
    EXPECT_EQ(twice.find("AU")->score, 80);
    EXPECT_EQ(twice.problems().size(), 1u);
    // No content, no header line, or a header with another version number: each fails the whole
    // parse with a reason.
    for (const std::string& file : {std::string(), std::string("AU;80;Oro\n"), std::string("brisvane short words 2\n")}) {
        ShortWords sw;
        std::string error;
        EXPECT_FALSE(sw.parse(file, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShortWords, EveryShippedListParsesAndEveryEntryHasAClue) {
    for (int language : lexiconLanguages()) {
        const std::string path = shortWordsPath(std::string(BV_SOURCE_DIR) + "/data", language);
        ShortWords sw;
        std::string error;
        ASSERT_TRUE(sw.load(path, &error)) << error;
        // EXPECT's message is only evaluated on failure, so front() is never called on an empty
        // list.
        EXPECT_TRUE(sw.problems().empty()) << path << ": " << sw.problems().front();
        EXPECT_FALSE(sw.entries().empty()) << path;
        for (const auto& e : sw.entries()) {
            EXPECT_FALSE(e.clues.empty()) << e.word;
            // Every shipped word has at least two letters, counted as code points.
            EXPECT_GE(utf8Length(e.word), 2u) << path << ": " << e.word;
        }
    }
}

TEST(Sources, NamesTheDebianFilesOfEachLanguage) {
    // Languages are numbered: 9 is Spanish, 4 Danish, and 10 has no bilingual index. An unknown
    // number gives language -1, and a second argument is prefixed to every path.
    const LanguageSources es = sourcesFor(9);
    EXPECT_EQ(es.name, "spanish");
    EXPECT_EQ(es.thesaurus, "/usr/share/mythes/th_es_ES_v2.dat");
    EXPECT_EQ(es.hunspellName, "es_ES");
    EXPECT_EQ(sourcesFor(4).name, "danish");
    EXPECT_TRUE(sourcesFor(10).freedictIndex.empty());
    EXPECT_EQ(sourcesFor(77).language, -1);
    EXPECT_EQ(sourcesFor(9, "/tmp/x").wordList, "/tmp/x/usr/share/dict/spanish");
}
