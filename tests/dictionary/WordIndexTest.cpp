// WordIndex: the index kept with a dictionary is made again after every change
// of its words, whichever command made it, is the same one while nothing
// changed, and always holds exactly the dictionary's words. An index is never
// taken for current on a new dictionary that took the old one's memory.
#include "dictionary/WordIndex.h"

#include "dictionary/BogPoint.h"
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/Language.h"
#include "dictionary/Rotor.h"
#include "dictionary/WordFiles.h"
#include "platform/Random.h"
#include "platform/ScriptedHost.h"
#include "tests/shell/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace bv {
namespace {

constexpr const char* kWords = "CASA MESA SOL PAN LUZ MAR RIO ROSA PERRO GATO LIBRO";

struct Fixture {
    test::TempDir dir;
    ScriptedHost host;
    Language language;
    Random random{3};
    std::unique_ptr<BogPoint> current;

    Fixture() {
        language.setLanguage(Language::kSpanish, host);
        current = std::make_unique<BogPoint>(1000, language, host);
        std::string w;
        for (const char* p = kWords;; ++p) {
            if (*p == ' ' || *p == '\0') {
                current->addWord(w);
                w.clear();
                if (*p == '\0') break;
            } else {
                w += *p;
            }
        }
    }
    // A word list file in the test's directory.
    std::string list(const std::string& name, const std::string& lines) {
        const std::string path = dir / name;
        TextFile::writeAtomic(path, lines);
        return path;
    }
};

// The words (letter places, code AND 31) of every length, as the index and as
// the dictionary hold them.
std::multiset<std::string> indexWords(WordIndex& index) {
    std::multiset<std::string> out;
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len) {
        const WordIndex::Words& w = index.words(len);
        EXPECT_EQ(w.length, len);
        for (int i = 0; i < w.count; ++i) {
            std::string s;
            for (int p = 0; p < len; ++p) s += static_cast<char>('@' + w.letter(i, p));
            out.insert(s);
        }
    }
    return out;
}
std::multiset<std::string> dictionaryWords(const BogPoint& d) {
    std::multiset<std::string> out;
    Random r(1);
    d.forEachWord(
        [&](const char* codes) {
            std::string s;
            for (const char* c = codes; *c; ++c) s += static_cast<char>('@' + (*c & 31));
            out.insert(s);
            return true;
        },
        r);
    return out;
}

struct MutationCase {
    const char* name;
    std::function<void(Fixture&)> act;
    bool changesWords;
};
void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.name; }

class Mutations : public ::testing::TestWithParam<MutationCase> {};

// After each command the index of the dictionary in hand is made again exactly
// when the words changed, and holds the dictionary's words either way.
TEST_P(Mutations, RebuildTheIndexOnlyWhenTheWordsChanged) {
    const MutationCase& c = GetParam();
    Fixture f;
    WordIndex& before = WordIndex::forDictionary(*f.current);
    const WordIndex* beforeAddress = &before;
    const WordIndex::Words* beforeFour = &before.words(4);
    const std::uint64_t beforeGeneration = before.generation();
    ASSERT_EQ(indexWords(before), dictionaryWords(*f.current));

    c.act(f);

    WordIndex& after = WordIndex::forDictionary(*f.current);
    EXPECT_TRUE(after.current(*f.current));
    EXPECT_EQ(after.generation(), f.current->generation());
    if (c.changesWords) {
        EXPECT_NE(after.generation(), beforeGeneration);
    } else {
        EXPECT_EQ(&after, beforeAddress);
        EXPECT_EQ(after.generation(), beforeGeneration);
        EXPECT_EQ(&after.words(4), beforeFour) << "a built length was built again";
    }
    EXPECT_EQ(indexWords(after), dictionaryWords(*f.current));
    // Asked again without a change: the same index.
    EXPECT_EQ(&WordIndex::forDictionary(*f.current), &after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Mutations,
    ::testing::Values(
        MutationCase{"RegisterANewWord", [](Fixture& f) { DictionaryCommands::registerWord(*f.current, "NUBE"); },
                     true},
        MutationCase{"RegisterAStoredWord",
                     [](Fixture& f) { DictionaryCommands::registerWord(*f.current, "CASA"); }, false},
        MutationCase{"RegisterAWordWithAnUnknownLetter",
                     [](Fixture& f) { DictionaryCommands::registerWord(*f.current, "CA3A"); }, false},
        MutationCase{"DeleteAStoredWord", [](Fixture& f) { DictionaryCommands::deleteWord(*f.current, "MESA"); },
                     true},
        MutationCase{"DeleteAWordNotStored",
                     [](Fixture& f) { DictionaryCommands::deleteWord(*f.current, "NUBE"); }, false},
        MutationCase{"AddAFileWithNewWords",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::add(*f.current, f.list("new.txt", "NUBE\nCIELO\nSOL\n")));
                     },
                     true},
        MutationCase{"AddAFileOfStoredWords",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::add(*f.current, f.list("old.txt", "CASA\nSOL\n")));
                     },
                     false},
        MutationCase{"LoadAWordFile",
                     [](Fixture& f) { ASSERT_TRUE(loadWordFile(*f.current, f.list("load.txt", "ARBOL\n"))); }, true},
        MutationCase{"SubtractAFile",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::subtract(*f.current, f.list("sub.txt", "CASA\nPAN\n")));
                     },
                     true},
        // Past the capacity of length 7 (the block grows several times).
        MutationCase{"GrowPastTheCapacity",
                     [](Fixture& f) {
                         const int before = f.current->ordstribe(7).capacity();
                         for (int i = 0; i < 3 * before; ++i) {
                             std::string w = "AAAAAAA";
                             for (std::size_t p = 0, n = static_cast<std::size_t>(i); p < 3; ++p, n /= 26)
                                 w[p] = static_cast<char>('A' + n % 26);
                             ASSERT_TRUE(f.current->addWord(w)) << w;
                         }
                         ASSERT_GT(f.current->ordstribe(7).capacity(), before);
                     },
                     true},
        MutationCase{"OpenAnotherDictionary",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::open(f.current, f.list("other.txt", "NUBE\nCIELO\n"),
                                                              f.language, f.host));
                     },
                     true},
        MutationCase{"JoinWithAFile",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::join(f.current, f.list("join.txt", "CASA\nSOL\nNUBE\n"),
                                                              f.random, f.dir / "join.dic"));
                     },
                     true},
        MutationCase{"NewEmptyDictionary",
                     [](Fixture& f) {
                         ASSERT_TRUE(DictionaryCommands::newDictionary(f.current, "20000", f.language, f.host));
                     },
                     true},
        // The index holds letter codes, as the dictionary does: another
        // language's tables leave both as they are.
        MutationCase{"SwitchTheLanguage",
                     [](Fixture& f) { f.language.setLanguage(Language::kEnglish, f.host); }, false},
        MutationCase{"OnlyQuestions",
                     [](Fixture& f) {
                         EXPECT_TRUE(f.current->hasWord("CASA"));
                         Rotor rotor;
                         EXPECT_NE(f.current->grepText(rotor, "C..A"), "");
                         EXPECT_NE(f.current->statistics(), "");
                         ASSERT_TRUE(DictionaryCommands::save(*f.current, f.dir / "saved.dic", f.random));
                     },
                     false}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A new dictionary made where an old one was (the same address, the same
// words, the same word count) is another dictionary to the old one's index.
TEST(WordIndex, IsNotCurrentForANewDictionaryInTheOldOnesPlace) {
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    std::optional<BogPoint> d;
    d.emplace(1000, language, host);
    d->addWord("CASA");
    WordIndex index(*d);
    EXPECT_TRUE(index.current(*d));
    const BogPoint* first = &*d;

    d.reset();
    d.emplace(1000, language, host);
    d->addWord("CASA");
    ASSERT_EQ(&*d, first);
    EXPECT_FALSE(index.current(*d));
}

// Two dictionaries each keep their own index.
TEST(WordIndex, EachDictionaryKeepsItsOwn) {
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    BogPoint a(1000, language, host), b(1000, language, host);
    a.addWord("CASA");
    b.addWord("MESA");
    b.addWord("ROSA");
    WordIndex& ia = WordIndex::forDictionary(a);
    WordIndex& ib = WordIndex::forDictionary(b);
    EXPECT_NE(&ia, &ib);
    EXPECT_EQ(ia.words(4).count, 1);
    EXPECT_EQ(ib.words(4).count, 2);
    EXPECT_EQ(&WordIndex::forDictionary(a), &ia);
    EXPECT_EQ(&WordIndex::forDictionary(b), &ib);
}

}  // namespace
}  // namespace bv
