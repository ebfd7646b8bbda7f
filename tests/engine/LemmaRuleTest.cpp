// The stem rule of runs at a score floor: the lemma table, and fills of the
// shipped models by both searches at floor 50 in which no two answers share a
// lemma (the shipped Spanish dictionary with its lemma side file). The route
// search runs on a route made for the grid here; the models' own routes at
// floor 50 are run by the command-line tests (cli/CMakeLists.txt).
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/Rotor.h"
#include "dictionary/WordFiles.h"
#include "dictionary/WordLemmas.h"
#include "engine/Generator.h"
#include "engine/SearchMode.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "platform/WorkTickClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Builds a grid whose width is the length of the first row and whose height is the row count, so
// every row must be at least as long as the first. Each character is put as it stands, blanks
// included. Slots are derived only after every cell is set, so they see the final letters.
Simpelarr gridOf(const std::vector<std::string>& rows, Host* host) {
    Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), host);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) g.put(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], x, y);
    g.deriveSlots();
    return g;
}

// Each test gets a fresh host and a language set to Spanish before it runs, because every
// WordLemmas call takes the language for folding words.
class LemmaTable : public ::testing::Test {
protected:
    void SetUp() override { language.setLanguage(Language::kSpanish, host); }
    ScriptedHost host;
    Language language;
};

// Five forms are added but only three are stored: DA is too short and CASA names itself as its
// lemma. That is why the size is 3. IZADA and IZADO share through their common lemma IZAR, and a
// word with no entry has no groups.
TEST_F(LemmaTable, FormsOfOneLemmaShareIt) {
    WordLemmas l;
    l.add(language, "TAPA", {"TAPAR"});
    l.add(language, "IZADA", {"IZAR"});
    l.add(language, "IZADO", {"IZAR"});
    l.add(language, "DA", {"DAR"});  // short answers take no part
    l.add(language, "CASA", {"CASA"});  // a word is no form of itself
    EXPECT_TRUE(l.share(language, "TAPA", "TAPAR"));
    EXPECT_TRUE(l.share(language, "IZADA", "IZADO"));
    EXPECT_FALSE(l.share(language, "TAPA", "IZADA"));
    EXPECT_FALSE(l.share(language, "DA", "DAR"));
    EXPECT_TRUE(l.groupsOf(language, "CASA").empty());
    EXPECT_TRUE(l.groupsOf(language, "PERRO").empty());
    EXPECT_EQ(l.size(), 3u);
}

// The last argument holds the rows as they were before the fill. An answer counts as given only if
// its letters already stood there. With the empty rows both TAPAR and TAPA are new, so they share.
// With one given, TAPA is still new, so they share. Once both are given, the rule no longer
// applies. CASA has no lemma, so the other grid never shares.
TEST_F(LemmaTable, AnswersOfAFilledGridShareALemmaUnlessBothWereGiven) {
    WordLemmas l;
    l.add(language, "TAPA", {"TAPAR"});
    const std::vector<std::string> filled = {"TAPAR", "#####", "TAPA#"};
    const std::vector<std::string> empty = {"     ", "#####", "    #"};
    const std::vector<std::string> oneGiven = {"TAPAR", "#####", "    #"};
    const Simpelarr g = gridOf(filled, &host);
    EXPECT_TRUE(answersShareLemma(l, language, g, empty));
    EXPECT_TRUE(answersShareLemma(l, language, g, oneGiven));
    EXPECT_FALSE(answersShareLemma(l, language, g, filled));  // both the user's own
    const Simpelarr other = gridOf({"TAPAR", "#####", "CASA#"}, &host);
    EXPECT_FALSE(answersShareLemma(l, language, other, empty));
}

// The directory name carries the process id so that test runs in parallel do not write to the same
// file. The check is built from the dictionary's words and is written into the file. A read with a
// check of three words fails as another dictionary. After that failed read the table is empty
// again, even though it had loaded before. The accented lemma is matched by its folded spelling.
TEST_F(LemmaTable, SideFileRoundTripAndRefusals) {
    const fs::path dir = fs::temp_directory_path() / ("bv_lemmas_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "x.dic.lemmas").string();
    WordLemmas l;
    l.add(language, "TAPA", {"TAPAR"});
    l.add(language, "\xD1" "ANDUES", {"\xD1" "AND\xDA"});  // ÑANDÚES, folded
    WordScores::Check check;
    check.add("TAPA");
    check.add("TAPAR");
    std::string why;
    ASSERT_TRUE(l.write(path, check, language, &why)) << why;
    WordLemmas back;
    ASSERT_TRUE(back.read(path, check, language, &why)) << why;
    EXPECT_TRUE(back.share(language, "TAPA", "TAPAR"));
    EXPECT_TRUE(back.share(language, "\xD1" "ANDUES", "\xD1" "ANDU"));
    WordScores::Check other = check;
    other.add("CASA");
    EXPECT_FALSE(back.read(path, other, language, &why));
    EXPECT_NE(why.find("another dictionary"), std::string::npos);
    EXPECT_TRUE(back.empty());
    std::string bytes;
    ASSERT_TRUE(TextFile::read(path, bytes));
    // Each damaged text cuts or edits the written file around its "TAPA;" entry line and its "end
    // " trailer. The cases are: trailer missing, trailer count wrong, entry with no lemma, header
    // swapped, empty file, and a line starting with a byte that is not valid UTF-8.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut off", bytes.substr(0, bytes.find("end "))},
        {"bad count", bytes.substr(0, bytes.find("end ")) + "end 7\n"},
        {"no lemma", bytes.substr(0, bytes.find("TAPA;")) + "TAPA;\n" + bytes.substr(bytes.find("end "))},
        {"no header", "brisvane word scores 1\n" + bytes.substr(bytes.find('\n') + 1)},
        {"empty", ""},
        {"invalid UTF-8", bytes.substr(0, bytes.find("TAPA;")) + "\xff;TAPAR\n" + bytes.substr(bytes.find("end "))},
    };
    // Each damaged text replaces the file and is read into a fresh table. Every read must fail and
    // leave that table empty.
    for (const auto& [name, text] : damaged) {
        ASSERT_TRUE(TextFile::writeAtomic(path, text));
        WordLemmas bad;
        EXPECT_FALSE(bad.read(path, check, language, &why)) << name;
        EXPECT_TRUE(bad.empty()) << name;
    }
    // A path that does not exist is refused too.
    EXPECT_FALSE(back.read((dir / "missing").string(), check, language, &why));
    fs::remove_all(dir);
}

// The shipped Spanish dictionary at floor 50 with its lemma side file.
struct FlooredWorld {
    ScriptedHost host;
    Language language;
    // full holds the whole dictionary and is used for the lemma check and for answer scores. dict
    // is the part at floor 50 that the fill searches.
    std::unique_ptr<BogPoint> full, dict;
    // Passed to FillWorld as its last argument, so the fill consults the lemmas while placing
    // words.
    WordLemmas lemmas;
    Rotor rotor;
    Route route;
    FuzzyParametre params;
    Random random{1};
    WorkTickClock clock;
    // Reset before each seed, so one seed's run does not carry into the next.
    FillRunState state;
    RunCounters counters;
    bool simpleMenu = false;
    std::unique_ptr<FillWorld> world;

    // Returns false when the dictionary or its lemma file is absent, and the test then skips. A
    // lemma file that exists but cannot be read is recorded as a failure instead. The lemmas are
    // checked against the full dictionary, before the floor cuts it down.
    bool load() {
        const std::string path = std::string(BV_BINARY_DIR) + "/dic/spanish.dic";
        if (!fs::exists(path) || !fs::exists(WordLemmas::fileFor(path))) return false;
        language.setLanguage(Language::kSpanish, host);
        full = std::make_unique<BogPoint>(BogPoint::kStartSize, language, host);
        LoadSummary summary;
        summary.quiet = true;
        if (!loadWordFile(*full, path, &summary)) return false;
        std::string why;
        if (!lemmas.read(WordLemmas::fileFor(path), WordLemmas::checkOf(*full), language, &why)) {
            ADD_FAILURE() << why;
            return false;
        }
        dict = full->atLeast(50);
        params.readParameters(std::string(BV_SOURCE_DIR) + "/data/Default.par", host);
        // The world is built only here because it holds references to the floored dictionary,
        // which exists only after loading.
        world = std::make_unique<FillWorld>(
            FillWorld{*dict, rotor, route, params, random, clock, state, counters, simpleMenu, &lemmas});
        return true;
    }
    // Empty lines are dropped and a trailing carriage return is cut, so rows read alike whatever
    // the line endings. Only '#' becomes a block. Slots are not derived here; the caller derives
    // them on each copy.
    Simpelarr model(int number) {
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/data/grids/model" + std::to_string(number) + ".txt");
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) rows.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
        Simpelarr g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), &host);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x)
                if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') g.put(BLOCK, x, y);
        return g;
    }
};

struct FloorCase {
    int model;
    SearchMode mode;
};

class FillAtFloor50 : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FillAtFloor50, FillsWithNoTwoAnswersSharingALemma) {
    FlooredWorld w;
    if (!w.load()) GTEST_SKIP() << "no imported Spanish dictionary with its lemmas";
    const FloorCase c = GetParam();
    const Simpelarr start = w.model(c.model);
    // The route is built on a copy, so the start grid stays as read.
    if (c.mode == SearchMode::Route) {
        Simpelarr copy(start);
        w.route.autoRoute(copy);
    }
    for (std::uint32_t seed : {1u, 2u}) {
        w.random.seed(seed);
        w.state = FillRunState{};
        bool filled = false;
        // Up to 200 attempts per seed. A result below kUserLimit ends the seed's attempts, 1 is a
        // filled grid, and any other result tries again.
        for (int attempt = 0; attempt < 200 && !filled; ++attempt) {
            Simpelarr grid = start;
            grid.deriveSlots();
            // The model rows carry no letters, so no answer counts as given and every answer falls
            // under the lemma rule.
            const std::vector<std::string> before = grid.rowTexts();
            const int r = fillGrid(*w.world, grid, true, c.mode);
            if (r < Generator::kUserLimit) break;
            if (r != 1) continue;
            filled = true;
            EXPECT_FALSE(answersShareLemma(w.lemmas, w.language, grid, before));
            for (const EtOrd& s : grid.slots()) {
                // Slots shorter than two cells hold no answer and are skipped.
                if (s.len < 2) continue;
                char codes[64];
                const int n = w.language.toCodesQuiet(s.word(), codes, sizeof codes);
                ASSERT_GE(n, 2);
                // The score is looked up in the full dictionary. Every answer scoring at least 50
                // shows that the fill drew only from the floored part.
                EXPECT_GE(w.full->scoreOfCodes(std::string_view(codes, static_cast<std::size_t>(n))), 50) << s.word();
            }
        }
        EXPECT_TRUE(filled) << "model " << c.model << " seed " << seed;
    }
}

// The route search runs only on models 1, 2 and 5. The complete search runs on all six.
INSTANTIATE_TEST_SUITE_P(Models, FillAtFloor50,
                         ::testing::Values(FloorCase{1, SearchMode::Complete}, FloorCase{2, SearchMode::Complete},
                                           FloorCase{3, SearchMode::Complete}, FloorCase{4, SearchMode::Complete},
                                           FloorCase{5, SearchMode::Complete}, FloorCase{6, SearchMode::Complete},
                                           FloorCase{1, SearchMode::Route}, FloorCase{2, SearchMode::Route},
                                           FloorCase{5, SearchMode::Route}),
                         [](const auto& param) {
                             // Gives test names such as model5_route.
                             return "model" + std::to_string(param.param.model) +
                                    (param.param.mode == SearchMode::Complete ? "_complete" : "_route");
                         });

}  // namespace
}  // namespace bv
