// The dictd index's headwords and the training text's word counts, with their
// hostile inputs.
#include "lexicon/DictdIndex.h"
#include "lexicon/TextCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bv::lex;

TEST(DictdIndex, ReadsHeadwordsAndSkipsItsOwnEntries) {
    DictdIndex idx;
    // Lines beginning "00database" are the index's own entries and give no headword. Headwords
    // keep file order, the duplicate "casa" appears once, and the tabless line and the non-UTF-8
    // line count among the problems.
    idx.parse("00databasealphabet\tvOT\ts\n00databaseinfo\tc\tnU\nÁrbol\tA\tB\ncasa\tC\tD\ncasa\tE\tF\n"
              "a bordo\tG\tH\nno tabs here\n\xff\tA\tB\n");
    EXPECT_EQ(idx.headwords(), (std::vector<std::string>{"Árbol", "casa", "a bordo"}));
    // has() matches regardless of case; hasExact() only matches the spelling as stored.
    EXPECT_TRUE(idx.has("árbol"));
    EXPECT_TRUE(idx.has("CASA"));
    EXPECT_FALSE(idx.has("perro"));
    EXPECT_TRUE(idx.hasExact("Árbol"));
    EXPECT_FALSE(idx.hasExact("árbol"));
    EXPECT_EQ(idx.problems(), 2u);
    for (const std::string& bytes : {std::string(), std::string("\t\t\n"), std::string(1000, '\t'),
                                    std::string("x\0\ty\tz", 6), std::string("\n\n\r\n")}) {
        DictdIndex hostile;
        hostile.parse(bytes);
        (void)hostile.has("x");
    }
    DictdIndex missing;
    std::string error;
    EXPECT_FALSE(missing.load("/nonexistent/x.index", &error));
    EXPECT_FALSE(error.empty());
}

TEST(TextCounts, CountsWordsByLowerCaseAndTellsCapitalsApart) {
    TextCounts t;
    // "casa" occurs as casa, CASA, casa and Casa: all is 4, and lower is 2, counting only the
    // lower-case spellings. "17" is not a word, and "niño-niños" counts "niño" once.
    t.parse("La casa de María. CASA, casa; la Casa 17 niño-niños María\n");
    EXPECT_EQ(t.countOf("casa").all, 4u);
    EXPECT_EQ(t.countOf("casa").lower, 2u);
    EXPECT_EQ(t.countOf("CASA").all, 4u);
    EXPECT_EQ(t.countOf("maría").all, 2u);
    EXPECT_EQ(t.countOf("maría").lower, 0u);
    EXPECT_EQ(t.countOf("niño").all, 1u);
    EXPECT_EQ(t.countOf("17").all, 0u);
    for (const std::string& bytes : {std::string(), std::string("\xff\xfe\xfd"), std::string(100000, 'a'),
                                    std::string("a\0b", 3), std::string("\xc3")}) {
        TextCounts hostile;
        hostile.parse(bytes);
        (void)hostile.countOf("a");
    }
}
