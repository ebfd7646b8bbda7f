// The lexicon's tiers given to a dictionary: the best spelling of a folded
// word wins, a word no list spells is judged by its letters, and a user's
// scored list keeps its scores.
#include "dictionary/LexiconTiers.h"
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace bv {
namespace {

namespace fs = std::filesystem;
const std::string kData = std::string(BV_SOURCE_DIR) + "/tests/lexicon/data";

std::optional<int> scoreOf(const BogPoint& d, std::string_view utf8) {
    char codes[64];
    const int n = d.language().toCodesQuiet(Cp1252::fromUtf8(utf8), codes, sizeof codes);
    if (n < 2) return std::nullopt;
    return d.scores().find(std::string_view(codes, static_cast<std::size_t>(n)));
}

TEST(LexiconTiersOnADictionary, GivesEachStoredWordItsBestSpellingsTier) {
    const fs::path dir = fs::temp_directory_path() / ("bv_lextiers_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string list = (dir / "list.txt").string();
    std::ofstream(list) << "casa\ncasas\nmeitad\nespaña\nmía\nmia\nrepiso\ntapada\nperro;90\n";
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    BogPoint dict(20000, language, host);
    ASSERT_TRUE(loadWordFile(dict, list));
    lex::Lexicon lexicon;
    lexicon.open(lex::sourcesFor(Language::kSpanish, kData + "/root"), kData + "/words-es.txt");
    const TierSummary t = applyLexiconTiers(dict, lexicon, {list});
    EXPECT_EQ(t.judged, 7);  // every word but perro, whose list scored it
    EXPECT_EQ(scoreOf(dict, "casa"), 80);
    EXPECT_EQ(scoreOf(dict, "casas"), 75);
    EXPECT_EQ(scoreOf(dict, "meitad"), 40);
    EXPECT_EQ(scoreOf(dict, "españa"), 20);
    EXPECT_EQ(scoreOf(dict, "mia"), 80);  // "mía" and "mia" are one stored word
    EXPECT_EQ(scoreOf(dict, "repiso"), 30);
    EXPECT_EQ(scoreOf(dict, "tapada"), 35);
    EXPECT_EQ(scoreOf(dict, "perro"), 90);  // the user's list wins over every tier
    EXPECT_EQ(spellingsOf(dict, Cp1252::fromUtf8("MIA"), {list}), (std::vector<std::string>{"mía", "mia"}));
    EXPECT_EQ(spellingsOf(dict, "ZZZ", {list}), (std::vector<std::string>{"zzz"}));
    fs::remove_all(dir);
}

TEST(LexiconTiersOnADictionary, AnUnreadableListIsReportedAndTheWordsStillJudged) {
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    BogPoint dict(20000, language, host);
    ASSERT_TRUE(dict.addWord("CASA"));
    lex::Lexicon lexicon;
    lexicon.open(lex::sourcesFor(Language::kSpanish, kData + "/root"), "");
    const TierSummary t = applyLexiconTiers(dict, lexicon, {kData + "/no-such-list.txt"});
    EXPECT_EQ(t.judged, 1);
    EXPECT_EQ(scoreOf(dict, "casa"), 80);
    EXPECT_FALSE(host.reports().empty());
}

}  // namespace
}  // namespace bv
