// The menu commands of shell/commands/ that the desktop program's glue calls:
// what each does with the program's state and which messages it shows.
#include "engine/BasicBatch.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/AppState.h"
#include "shell/commands/AnagramCommands.h"
#include "shell/commands/DictionaryCommands.h"
#include "shell/commands/ForcedCommands.h"
#include "shell/commands/RouteCommands.h"
#include "shell/commands/RunMenuCommands.h"
#include "tests/shell/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bv {
namespace {

// dir and host are declared before app, so they are built first and app's initializer can use
// them; each test gets fresh ones.
class MenuCommandsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ScriptedHost host;
    AppState app{host, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"}};

    // The start's own messages (no registry store here) are no command's.
    MenuCommandsTest() { host.messages.clear(); }

    // Adds each word to app's dictionary through the same call the dictionary commands use.
    void words(std::initializer_list<const char*> list) {
        for (const char* w : list) DictionaryCommands::registerWord(*app.dictionary, w);
    }
    // Returns the captions of every message the host was asked to show, in order, so a test can
    // compare them as one list.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& m : host.reports()) out.push_back(m.caption);
        return out;
    }
};

// check names only the first thing missing, the dictionary before the route, and shows nothing
// when both are present. Every message carries kCheckCaption.
TEST_F(MenuCommandsTest, CheckNamesTheFirstThingMissing) {
    struct Case {
        bool dictionary, route;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {false, false, {std::string(RouteCommands::kNoDictionaryText)}},
        {false, true, {std::string(RouteCommands::kNoDictionaryText)}},
        {true, false, {std::string(RouteCommands::kNoRouteCheckText)}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own host and state, with their start messages cleared, so one case's
        // messages cannot reach another case's list.
        ScriptedHost h;
        AppState a(h, AppState::Paths{dir.str(), dir / "W5E.ini", dir / "registry.ini"});
        h.messages.clear();
        if (c.dictionary) DictionaryCommands::registerWord(*a.dictionary, "CASA");
        // A single default stop is enough for the route to count as present.
        if (c.route) a.route.append(Vejstop{});
        RouteCommands::check(a, h);
        std::vector<std::string> texts;
        for (const auto& m : h.reports()) {
            texts.push_back(m.text);
            EXPECT_EQ(m.caption, RouteCommands::kCheckCaption);
        }
        EXPECT_EQ(texts, c.texts) << c.dictionary << c.route;
    }
}

// host.inputs answers the file dialogs in order. An unreadable path and a cancelled dialog
// (nullopt) both leave routeFileName alone. A successful save writes the file and takes its path
// as the new name.
TEST_F(MenuCommandsTest, RouteFilesAndOptimiseWithoutARoute) {
    RouteCommands::optimise(app, host);
    EXPECT_EQ(captions(), std::vector<std::string>{std::string(RouteCommands::kNoRouteOptimiseCaption)});

    // A route file that cannot be read keeps the route file's name.
    app.routeFileName = "before.vej";
    host.inputs.push_back(dir / "missing.vej");
    RouteCommands::load(app, host);
    EXPECT_EQ(app.routeFileName, "before.vej");
    host.inputs.push_back(std::nullopt);
    RouteCommands::save(app, host);
    EXPECT_EQ(app.routeFileName, "before.vej");
    host.inputs.push_back(dir / "saved.vej");
    RouteCommands::save(app, host);
    EXPECT_EQ(app.routeFileName, dir / "saved.vej");
    EXPECT_TRUE(std::filesystem::exists(dir / "saved.vej"));
}

// "Nueva ruta" and "Ruta Automática" show nothing else: the status text says
// what they made.
TEST_F(MenuCommandsTest, RouteCommandsSayWhatTheyMadeInTheStatusText) {
    // With one clue cell in the middle of a 3 x 3 grid, the four edge slots of length 3 give four
    // stops. When every cell is a clue, no slot begins, and the status text says so.
    app.document = Kpoint(3, 3);
    app.document.setClue(2, 2, "");
    words({"SOL", "LAS", "SAL", "LOS"});
    RouteCommands::autoRoute(app, host);
    ASSERT_FALSE(host.statusTexts.empty());
    EXPECT_EQ(host.statusTexts.back(), "Ruta automática hecha: 4 paradas");
    RouteCommands::newRoute(app, host);
    EXPECT_EQ(host.statusTexts.back(), "Nueva ruta hecha: 4 paradas");
    app.document = Kpoint(3, 3);  // no clue cell: no slot begins anywhere
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) app.document.setClue(x, y, "");
    RouteCommands::newRoute(app, host);
    EXPECT_EQ(host.statusTexts.back(), "Nueva ruta: el modelo no da ninguna parada");
}

// grep stores what was typed in last, cut to 29 characters, even when it shows nothing; only a
// cancel keeps the entry before. Results appear only for a pattern of 2 to 25 characters. '.'
// stands for any letter, so "c.sa" finds CASA and COSA but not MESA.
TEST_F(MenuCommandsTest, GrepKeepsTheEntryAndShowsOnlyPatternsOfTwoToTwentyFive) {
    words({"CASA", "COSA", "MESA"});
    struct Case {
        std::optional<std::string> typed;
        std::string lastAfter;
        bool shown;
    };
    const Case cases[] = {
        {std::nullopt, "XY", false},  // cancelled: the entry before stays
        {"c", "c", false},
        {"c.sa", "c.sa", true},
        {std::string(30, '.'), std::string(29, '.'), false},  // cut to 29, then too long
    };
    for (const Case& c : cases) {
        host.messages.clear();
        std::string last = "XY";
        host.inputs.push_back(c.typed);
        DictionaryCommands::grep(app, last, host);
        EXPECT_EQ(last, c.lastAfter);
        ASSERT_EQ(host.reports().size(), c.shown ? 1u : 0u) << c.lastAfter;
        if (c.shown) {
            EXPECT_EQ(host.reports()[0].caption, DictionaryCommands::kGrepCaption);
            EXPECT_NE(host.reports()[0].text.find("CASA"), std::string::npos);
            EXPECT_NE(host.reports()[0].text.find("COSA"), std::string::npos);
            EXPECT_EQ(host.reports()[0].text.find("MESA"), std::string::npos);
        }
    }
}

// Open gives the dictionary the file's three words, and Subtract and Add take out or put back
// another file's word, here PERRO. Save succeeds for a .dic name and fails for a .txt name. A
// failed Open leaves the dictionary at three words.
TEST_F(MenuCommandsTest, FileCommandsWorkOnTheProgramsDictionary) {
    ASSERT_TRUE(TextFile::writeAtomic(dir / "a.txt", "CASA\nPERRO\nGATO\n"));
    ASSERT_TRUE(TextFile::writeAtomic(dir / "b.txt", "PERRO\n"));
    using File = DictionaryCommands::FileCommand;
    ASSERT_TRUE(DictionaryCommands::fileCommand(File::Open, app, dir / "a.txt", host));
    EXPECT_EQ(app.dictionary->wordCount(), 3);
    ASSERT_TRUE(DictionaryCommands::fileCommand(File::Subtract, app, dir / "b.txt", host));
    EXPECT_EQ(app.dictionary->wordCount(), 2);
    ASSERT_TRUE(DictionaryCommands::fileCommand(File::Add, app, dir / "b.txt", host));
    EXPECT_EQ(app.dictionary->wordCount(), 3);
    ASSERT_TRUE(DictionaryCommands::fileCommand(File::Save, app, dir / "all.dic", host));
    EXPECT_FALSE(DictionaryCommands::fileCommand(File::Save, app, dir / "all.txt", host));
    EXPECT_FALSE(DictionaryCommands::fileCommand(File::Open, app, dir / "none.txt", host));
    EXPECT_EQ(app.dictionary->wordCount(), 3);
}

// Without a route, prepare shows only the no-route message and keeps forcedWords. With a route it
// discards forcedWords and shows nothing more, since the report count stays at 1.
TEST_F(MenuCommandsTest, ForcedWordsNeedARoute) {
    app.forcedWords.emplace();
    EXPECT_FALSE(ForcedCommands::prepare(app, host));
    EXPECT_EQ(captions(), std::vector<std::string>{std::string(BasicBatch::kNoRouteCaption)});
    EXPECT_TRUE(app.forcedWords.has_value());  // no dialog, nothing discarded

    app.route.append(Vejstop{});
    EXPECT_TRUE(ForcedCommands::prepare(app, host));
    EXPECT_FALSE(app.forcedWords.has_value());
    EXPECT_EQ(host.reports().size(), 1u);
}

// minScore asks again after each refused entry and shows one error message per refusal: "abc" and
// "101" are refused, and "40" is taken. A cancel leaves the score as it was.
TEST_F(MenuCommandsTest, MinScoreAsksUntilInRangeOrCancelled) {
    app.minScore = 10;
    host.inputs = {std::string("abc"), std::string("101"), std::string("40")};
    RunMenuCommands::minScore(app, host);
    EXPECT_EQ(app.minScore, 40);
    EXPECT_EQ(captions(), std::vector<std::string>(2, "Ha sido dado un valor erróneo"));
    host.inputs = {std::nullopt};
    RunMenuCommands::minScore(app, host);
    EXPECT_EQ(app.minScore, 40);
}

// searchInto's result says whether the search ran to its end. keepAnswers uses that result to
// decide whether the part file replaces the output or is deleted; either way, the part file is
// gone afterwards.
TEST_F(MenuCommandsTest, AnagramSearchReplacesTheAnswersOnlyWhenItRanToItsEnd) {
    words({"AMOR", "ROMA", "MORA", "RAMO", "OMAR"});
    const std::string output = dir / "anagram.txt";
    ASSERT_TRUE(TextFile::writeAtomic(output, "before\r\n"));
    const AnagramSettings settings = AnagramSettings::checked(3, 25, 3, 2000);
    std::string bytes;

    // Stopped before it began: the answers before stay, the part file goes.
    const std::atomic<bool> stopped{true};
    const bool written = AnagramCommands::searchInto(*app.dictionary, host, settings, AnagramCommands::Way::Standard,
                                                     "amor", "", "", output, &stopped);
    EXPECT_FALSE(AnagramCommands::keepAnswers(output, written));
    ASSERT_TRUE(TextFile::read(output, bytes));
    EXPECT_EQ(bytes, "before\r\n");
    EXPECT_FALSE(std::filesystem::exists(AnagramCommands::partFile(output)));

    // Given words that the text lacks: reported, nothing replaced.
    EXPECT_FALSE(AnagramCommands::searchInto(*app.dictionary, host, settings, AnagramCommands::Way::GivenWords,
                                             "amor", "sol", "", output, nullptr));

    ASSERT_TRUE(AnagramCommands::searchInto(*app.dictionary, host, settings, AnagramCommands::Way::Standard, "amor",
                                            "", "", output, nullptr));
    EXPECT_TRUE(AnagramCommands::keepAnswers(output, true));
    ASSERT_TRUE(TextFile::read(output, bytes));
    EXPECT_NE(bytes.find("ROMA"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(AnagramCommands::partFile(output)));
}

// searchText turns UTF-8 text into one byte per letter, "ñ" as 0xF1 and "ú" as 0xFA, and keeps at
// most 99 bytes, so 150 letters 'a' become 99.
TEST(AnagramCommands, SearchTextIsCutAsTypedThenAsBytes) {
    EXPECT_EQ(AnagramCommands::searchText("ñandú"), "\xF1" "and\xFA");
    EXPECT_EQ(AnagramCommands::searchText(std::string(150, 'a')), std::string(99, 'a'));
    // 400 bytes as typed: 200 two-byte letters, then 99 of them as bytes.
    std::string typed;
    for (int i = 0; i < 300; ++i) typed += "ñ";
    EXPECT_EQ(AnagramCommands::searchText(typed), std::string(99, '\xF1'));
}

}  // namespace
}  // namespace bv
