// A fixed seed, word list and model give a fixed sequence of crosswords.
//
// The generator's speed work must not change what it builds: the same
// candidates in the same order and the same random draws. These tests pin the
// sequence of fills of a small grid with the shipped test words, and of the
// first shipped model with the imported Spanish dictionary (when the build has
// made it), together with the position of the random source after the fills and
// the stop visits, so that a change in the number of draws or visits shows too.
// Every fill is also checked to hold dictionary words only, none of them twice.
// The Spanish sequence follows the dictionary the build imports from the Debian
// list (its word order decides the candidates' order): when the import or the
// list changes, the expected values are taken anew from the unchanged engine.
#include "engine/Generator.h"

#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/Rotor.h"
#include "dictionary/WordFiles.h"
#include "engine/FillParts.h"
#include "engine/GridPicture.h"
#include "platform/ScriptedHost.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TestWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace bv {
namespace {

// Time that follows the work done (one millisecond per `callsPerMs` questions,
// as `brisvane-cli build --seed` uses it with 400), so the timed returns take part.
class CountingClock : public TickClock {
public:
    explicit CountingClock(std::uint64_t callsPerMs) : callsPerMs_(callsPerMs) {}
    std::uint32_t ticks() override { return static_cast<std::uint32_t>(++calls_ / callsPerMs_); }

private:
    std::uint64_t callsPerMs_;
    std::uint64_t calls_ = 0;
};

struct Sequence {
    std::vector<std::string> grids;  // the rows of every saved fill, '/'-separated
    int attempts = 0;
    long long visits = 0;
    int nextRandom = 0;  // the random source's next draw after the run
};

// Fills `fills` crosswords of `picture` as a batch does: automatic route,
// optimised, then seeded attempts until each one fills.
Sequence fillSequence(BogPoint& dict, const std::string& picture, const FuzzyParametre& params, std::uint32_t seed,
                      int fills, std::uint64_t callsPerMs) {
    std::string error;
    auto pic = GridPicture::parse(picture, error);
    EXPECT_TRUE(pic.has_value()) << error;
    Sequence out;
    if (!pic) return out;
    ScriptedHost host;
    FillParts<> parts;
    Route& route = parts.route;
    Simpelarr work = pic->makeGrid(&host);
    EXPECT_TRUE(route.autoRoute(work));
    EXPECT_TRUE(route.optimiseRoute(pic->makeGrid(&host)));

    parts.params = params;
    Random& random = parts.random;
    random.seed(seed);
    CountingClock clock(callsPerMs);
    Generator generator(parts.world(dict, clock));
    while (static_cast<int>(out.grids.size()) < fills && out.attempts < 50 * fills) {
        ++out.attempts;
        Simpelarr grid = pic->makeGrid(&host);
        const int r = generator.runFill(grid, true);
        if (r > 0) {
            // Every fill is sound: dictionary words only, none of them twice.
            EXPECT_EQ(bvtest::repeatedWords(grid), "") << "fill " << out.grids.size() + 1;
            for (const auto& [word, n] : bvtest::wordCounts(grid)) {
                EXPECT_TRUE(dict.hasWord(word)) << word;
            }
            std::string text;
            for (const std::string& row : grid.rowTexts()) text += (text.empty() ? "" : "/") + row;
            out.grids.push_back(text);
        }
    }
    for (const Vejstop& s : route.stops()) out.visits += s.visits;
    out.nextRandom = random.next();
    EXPECT_TRUE(host.messages.empty());
    return out;
}

std::uint64_t fnv1a(const std::vector<std::string>& texts) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& t : texts)
        for (unsigned char c : t + "\n") h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST(FillSequenceTest, SmallGridWithTestWordsGivesTheSameCrosswords) {
    Language language;
    ScriptedHost host;
    BogPoint dict(1000, language, host);
    const char* kTwo = "AD AH AM AN AS AT AX BE BY DO GO HA HE HI IF IN IS IT ME MY NO OF OH ON OR OX SO TO UP US WE";
    for (const char* list : {kTwo, testwords::kThree, testwords::kFour}) {
        std::istringstream in{std::string(list)};
        std::string w;
        while (in >> w) dict.addWord(w);
    }
    FuzzyParametre params;
    params.samlMax = 20;
    params.procentBrug = 30;
    params.blandtMax = 200;
    params.AGrclille = 3;
    params.AGtidlille = 1;
    params.AGstortit = 2;
    params.AGantalrcstor = 1000;
    const std::string picture =
        "#.#.#.\n"
        "....#.\n"
        "#..#..\n"
        ".#....\n"
        "...#.#\n"
        "#.#...\n";
    const Sequence s = fillSequence(dict, picture, params, 12345, 10, 2);
    ASSERT_EQ(s.grids.size(), 10u);
    const std::vector<std::string> expected = {
        "#P#A#T/FROM#R/#OF#SO/I#FELT/TBS#U#/#Y#ARE", "#T#I#Z/YUKS#I/#NO#UP/M#OWNS/YUK#I#/#S#STY",
        "#Z#H#Z/SOFA#I/#OR#UP/M#OWNS/YUM#I#/#S#STY", "#H#W#T/WAVE#H/#HA#ME/M#ITEM/YON#E#/#X#STY",
        "#V#O#S/WISH#E/#AM#WE/I#USER/TUG#T#/#S#USE", "#M#I#T/ZEST#O/#GO#SO/U#TICK/SOS#U#/#X#UMP",
        "#T#U#V/SWOP#A/#OR#US/I#APSE/SOL#E#/#X#YRS", "#Y#I#R/NEWT#O/#AH#SO/M#ITEM/YUP#C#/#S#USE",
        "#Y#A#Z/YARD#O/#WE#DO/M#AYES/YUM#E#/#S#UPS", "#I#M#T/IDLY#W/#SO#WE/A#TIRE/DDS#I#/#O#STY",
    };
    EXPECT_EQ(s.grids, expected);
    EXPECT_EQ(s.attempts, 22);
    EXPECT_EQ(s.visits, 2053);
    EXPECT_EQ(s.nextRandom, 9400);
}

TEST(FillSequenceTest, FirstModelWithTheSpanishDictionaryGivesTheSameCrosswords) {
    const std::string dicPath = std::string(BV_BINARY_DIR) + "/dic/spanish.dic";
    if (!std::filesystem::exists(dicPath)) GTEST_SKIP() << "no " << dicPath;
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    BogPoint dict(BogPoint::kStartSize, language, host);
    LoadSummary summary;
    summary.quiet = true;
    ASSERT_TRUE(loadWordFile(dict, dicPath, &summary));
    // The parameters the model shipped with when this sequence was taken (set
    // here, so that tuning the shipped file does not move the pin).
    FuzzyParametre params;
    params.procentBrug = 5;
    params.samlMax = 60;
    params.blandtMax = 999;
    params.AGrclille = 5;
    params.AGtidlille = 1;
    params.AGstortit = 2;
    params.AGantalrcstor = 1000;
    std::string picture;
    {
        std::string error;
        auto pic = GridPicture::readFile(std::string(BV_SOURCE_DIR) + "/data/grids/model1.txt", error);
        ASSERT_TRUE(pic.has_value()) << error;
        for (const std::string& row : pic->rows()) picture += row + "\n";
    }
    const Sequence s = fillSequence(dict, picture, params, 2024, 6, 400);
    ASSERT_EQ(s.grids.size(), 6u);
    EXPECT_EQ(s.grids[2],
              "##########/#ABEY#ABAB/#\xD1" "O#ULLUCO/#ALACET#AB/#D#CA#AY#A/#A\xD1" "A#A#EA#/##ALABE#ZA/#EN#NARVAL/"
              "#ODRINA#LA/#NUESO#CAN");
    EXPECT_EQ(fnv1a(s.grids), 466543091576496952ull);
    EXPECT_EQ(s.attempts, 19);
    EXPECT_EQ(s.visits, 599808);
    EXPECT_EQ(s.nextRandom, 7312);
}

}  // namespace
}  // namespace bv
