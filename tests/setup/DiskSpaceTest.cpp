// The space estimate, its display, the free-space display and the way the
// pages shorten a long installation path.
#include "setup/DiskSpace.h"
#include "setup/SetupTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace bv::setup;

namespace {

// A row gives six flags that are passed in order to chooseCustom, the probe results, the expected
// figure and its displayed text.
struct NeededCase {
    const char* name;
    bool q, qc, b, bc, p, pc;
    SystemTests tests;
    double megabytes;
    const char* shown;
};

SystemTests linuxDefaults() { return {}; }
// Each helper changes only the named fields of a default SystemTests and leaves the rest at their
// defaults.
SystemTests noHtm() {
    SystemTests t;
    t.htmOpener = false;
    return t;
}
SystemTests oldWithoutChm() {
    SystemTests t;
    t.oldSystem = true;
    t.chmOpener = false;
    return t;
}
SystemTests oldWithoutDcom() {
    SystemTests t;
    t.oldSystem = true;
    t.dcomEnabled = false;
    return t;
}
SystemTests newWithoutDcom() {
    SystemTests t;
    t.dcomEnabled = false;
    t.chmOpener = false;
    return t;
}

class NeededTest : public ::testing::TestWithParam<NeededCase> {};

// The figure must match within 1e-9, and formatNeeded of that figure must give the table's text.
TEST_P(NeededTest, EstimateAndDisplay) {
    const auto& k = GetParam();
    InstallChoices c;
    c.chooseCustom(k.q, k.qc, k.b, k.bc, k.p, k.pc);
    double n = neededMegabytes(c, k.tests);
    EXPECT_NEAR(n, k.megabytes, 1e-9);
    EXPECT_EQ(formatNeeded(n), k.shown);
}

// Some figures to read against: Brisvane alone needs 23 Mb. With the browser installer counted, as
// in the noHtm row and the two old-system rows, it needs 183 Mb. The new system without DCOM and
// CHM stays at 23 Mb. Fractions are rounded for display: 12.7 shows as 13 and 120.7 as 121.
INSTANTIATE_TEST_SUITE_P(
    Table, NeededTest,
    ::testing::Values(NeededCase{"nothing", false, false, false, false, false, false, linuxDefaults(), 0, "0 Kb"},
                      NeededCase{"nothingNoBrowser", false, false, false, false, false, false, noHtm(), 0, "0 Kb"},
                      NeededCase{"brisvaneAlone", false, false, true, false, false, false, linuxDefaults(), 23, "23 Mb"},
                      NeededCase{"quenbyCompactAlone", true, true, false, false, false, false, linuxDefaults(), 6,
                                 "6 Mb"},
                      NeededCase{"brisvaneCompact", false, false, true, true, false, false, linuxDefaults(), 12.7,
                                 "13 Mb"},
                      NeededCase{"all", true, false, true, false, true, false, linuxDefaults(), 271, "271 Mb"},
                      NeededCase{"allCompact", true, true, true, true, true, true, linuxDefaults(), 120.7, "121 Mb"},
                      NeededCase{"browserForHtm", false, false, true, false, false, false, noHtm(), 183, "183 Mb"},
                      NeededCase{"browserOldNoChm", false, false, true, false, false, false, oldWithoutChm(), 183,
                                 "183 Mb"},
                      NeededCase{"browserOldNoDcom", false, false, true, false, false, false, oldWithoutDcom(), 183,
                                 "183 Mb"},
                      NeededCase{"newSystemNeedsNoBrowser", false, false, true, false, false, false, newWithoutDcom(),
                                 23, "23 Mb"}),
    [](const auto& p) { return std::string(p.param.name); });

struct FormatCase {
    double megabytes;
    const char* shown;
};

// Below 2 Mb the figure is shown in kilobytes: 1.999 × 1024 = 2046.98, shown as "2047 Kb". Both
// units round halves to even: 2.5 → 2 and 3.5 → 4 Mb, and 1/2048 Mb = 0.5 Kb → 0 while 3/2048 =
// 1.5 Kb → 2.
TEST(FormatNeededTest, MegabytesFromTwoKilobytesBelowHalvesToEven) {
    const FormatCase cases[] = {{2.0, "2 Mb"},       {1.999, "2047 Kb"}, {2.5, "2 Mb"},  {3.5, "4 Mb"},
                                {0.5, "512 Kb"},     {0.0, "0 Kb"},      {22.5, "22 Mb"}, {23.5, "24 Mb"},
                                {1.0 / 2048, "0 Kb"}, {3.0 / 2048, "2 Kb"}};
    for (const auto& k : cases) EXPECT_EQ(formatNeeded(k.megabytes), k.shown) << k.megabytes;
}

// Up to 1000 the free space is shown in Mb. Above that, the language's word is shown, and an
// unknown language (29) falls back to the English word.
TEST(FormatFreeTest, ThousandIsShownAboveItTheEnoughWord) {
    EXPECT_EQ(formatFree(1000, kSpanish), "1000 Mb");
    EXPECT_EQ(formatFree(0, kSpanish), "0 Mb");
    const std::pair<int, const char*> words[] = {
        {kDanish, "Rigeligt"}, {kGerman, "Genug"}, {kSpanish, "Suficiente"}, {kEnglish, "Enough"}, {29, "Enough"}};
    for (const auto& [lang, word] : words) EXPECT_EQ(formatFree(1001, lang), word) << lang;
}

// A path that does not exist yet is measured on its nearest existing parent, here the temp folder.
// The two figures may differ by 64 Mb to allow for other writes between the calls.
TEST(FreeMegabytesTest, AsksTheNearestExistingParent) {
    auto tmp = std::filesystem::temp_directory_path();
    long long direct = freeMegabytes(tmp.string());
    long long nested = freeMegabytes((tmp / "does/not/exist/yet").string());
    EXPECT_GT(direct, 0);
    // The same file system, measured moments apart.
    EXPECT_NEAR(static_cast<double>(nested), static_cast<double>(direct), 64.0);
}

// A relative path yields 0 free. A Typical choice then fails the space check, while choosing
// nothing needs 0 Mb and passes.
TEST(FreeMegabytesTest, AnUnanswerableQueryCountsAsNothingFree) {
    EXPECT_EQ(freeMegabytes("relative/nowhere"), 0);
    InstallChoices c;
    c.chooseBySetupType(SetupType::Typical);
    EXPECT_FALSE(spaceSuffices(neededMegabytes(c, {}), 0));
    EXPECT_EQ(formatFree(0, kEnglish), "0 Mb");
    c.chooseCustom(false, false, false, false, false, false);
    EXPECT_TRUE(spaceSuffices(neededMegabytes(c, {}), 0));  // nothing chosen passes; the program check stops it
}

struct FitCase {
    const char* dir;
    const char* folder;
    size_t max;
    const char* shown;
};

// Paths longer than max keep only the text before the first '/' or '\\' from the fourth character
// on, then add "/.../" and the folder. For example, "/home/ana/Programas/J/Tornquil" is exactly 30
// characters and stays whole, while one character more cuts it to "/home/.../Tornquil". With no
// such separator, it shows "..." and the last max-3 characters: 3 + 17 = 20.
TEST(FittedPathTest, CutsAfterTheFirstSeparatorFromTheFourthCharacter) {
    const FitCase cases[] = {
        {"/opt/", "Tornquil", 30, "/opt/Tornquil"},
        {"/home/ana/Programas/Juegos/Palabras/", "Tornquil", 30, "/home/.../Tornquil"},
        // exactly max characters stay whole
        {"/home/ana/Programas/J/", "Tornquil", 30, "/home/ana/Programas/J/Tornquil"},
        {"/home/ana/Programas/Ju/", "Tornquil", 30, "/home/.../Tornquil"},
        // the first separators lie before the fourth character
        {"/a/b/programas-de-crucigramas/", "Tornquil", 30, "/a/b/.../Tornquil"},
        {"C:\\Programmer\\Spil\\Ord\\", "Tornquil", 30, "C:\\Programmer/.../Tornquil"},
        // no separator after the third character: the end of the path
        {"/ab", "crucigramas-de-la-semana-entera", 20, "...-la-semana-entera"},
    };
    for (const auto& k : cases) {
        InstallChoices c;
        c.destinationDir = k.dir;
        c.folderName = k.folder;
        EXPECT_EQ(fittedPath(c, k.max), k.shown) << k.dir << k.folder;
    }
}

// One leading and one trailing separator of either kind are stripped from the folder, so "//T//"
// keeps its inner pair. The directory gets a trailing slash, ".." parts are resolved, and a
// relative directory is made absolute against the current working directory.
TEST(SetDestinationTest, FolderLosesOneLeadingAndOneTrailingSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tornquil", "Tornquil"}, {"/Tornquil/", "Tornquil"}, {"\\Tornquil\\", "Tornquil"},
        {"//Tornquil//", "/Tornquil/"}, {"", ""}};
    for (const auto& [typed, stored] : cases) {
        InstallChoices c;
        setDestination(c, "/opt", typed);
        EXPECT_EQ(c.folderName, stored) << typed;
        EXPECT_EQ(c.destinationDir, "/opt/");
        EXPECT_EQ(c.driveLetter, 'c');
    }
    InstallChoices c;
    setDestination(c, "/opt/x/../juegos/", "T");
    EXPECT_EQ(c.installRoot(), "/opt/juegos/T/");
    setDestination(c, "rel", "T");
    EXPECT_EQ(c.destinationDir, (std::filesystem::current_path() / "rel").string() + "/");
}

// The Brisvane-only route also sets the Quenby dictionary language. Typical chooses everything
// uncompacted, and Compact compacts only Quenby. In a custom choice, a compact box counts only
// when its program's box is ticked.
TEST(ChoiceTest, SetupTypesAndTheBrisvaneOnlyRoute) {
    InstallChoices c;
    c.chooseBrisvaneOnly(kGerman);
    EXPECT_FALSE(c.installQuenby);
    EXPECT_FALSE(c.installPlavetta);
    EXPECT_TRUE(c.installBrisvane);
    EXPECT_EQ(c.brisvaneLanguage, kGerman);
    EXPECT_EQ(c.quenbyDictionaryLanguage, kGerman);
    c.chooseBySetupType(SetupType::Typical);
    EXPECT_TRUE(c.installQuenby && c.installBrisvane && c.installPlavetta);
    EXPECT_FALSE(c.quenbyCompact || c.brisvaneCompact || c.plavettaCompact);
    c.chooseBySetupType(SetupType::Compact);
    EXPECT_TRUE(c.quenbyCompact);
    EXPECT_FALSE(c.brisvaneCompact || c.plavettaCompact);
    c.chooseCustom(false, true, true, true, true, false);
    EXPECT_FALSE(c.installQuenby);
    EXPECT_FALSE(c.quenbyCompact);  // a compact box counts only with its program's box
    EXPECT_TRUE(c.brisvaneCompact);
    EXPECT_FALSE(c.plavettaCompact);
}

}  // namespace

// The way between the setup-type page and the custom page, step by step: each
// step is a page's action, and after it the choice and the figure the pages
// show must follow from what is chosen now, never from an earlier page.
namespace {

// Each value is one page action that apply() replays.
enum class Step { Typical, Custom, Compact, UntickQuenby, TickQuenbyCompact, UntickEverything };

struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
    bool quenby, quenbyCompact, brisvane, plavetta;
    const char* shown;
};

// Setup-type steps call chooseBySetupType and return. Box steps edit a copy of the current
// customBoxes and pass it to chooseCustom, so the boxes a step leaves alone keep their last
// values.
void apply(InstallChoices& c, Step s) {
    CustomBoxes b = c.customBoxes;
    switch (s) {
        case Step::Typical: c.chooseBySetupType(SetupType::Typical); return;
        case Step::Custom: c.chooseBySetupType(SetupType::Custom); return;
        case Step::Compact: c.chooseBySetupType(SetupType::Compact); return;
        case Step::UntickQuenby: b.quenby = false; break;
        case Step::TickQuenbyCompact: b.quenbyCompact = true; break;
        case Step::UntickEverything: b.quenby = b.brisvane = b.plavetta = false; break;
    }
    c.chooseCustom(b);
}

class TransitionTest : public ::testing::TestWithParam<TransitionCase> {};

// Starts from the direct Brisvane-only route, replays the steps, then checks the resulting choice
// and the figure the pages would show.
TEST_P(TransitionTest, ChoiceAndFigureFollowTheCurrentType) {
    const auto& k = GetParam();
    InstallChoices c;
    c.chooseBrisvaneOnly(kSpanish);  // the direct route comes first
    for (Step s : k.steps) apply(c, s);
    EXPECT_EQ(c.installQuenby, k.quenby);
    EXPECT_EQ(c.quenbyCompact, k.quenbyCompact);
    EXPECT_EQ(c.installBrisvane, k.brisvane);
    EXPECT_EQ(c.installPlavetta, k.plavetta);
    EXPECT_EQ(formatNeeded(neededMegabytes(c, {})), k.shown);
}

// In "UntickedQuenbyStaysOutAfterTypical", a Typical round trip shows 271 Mb, but returning to
// Custom restores the earlier unticked Quenby box, giving 183 Mb. Typical or Compact after the
// custom page counts from the type alone, not from the boxes.
INSTANTIATE_TEST_SUITE_P(
    Setup, TransitionTest,
    ::testing::Values(
        TransitionCase{"BackFromTheGroupPageIsTypical", {Step::Typical}, true, false, true, true, "271 Mb"},
        TransitionCase{"CustomBeforeAnyBoxIsEverything", {Step::Typical, Step::Custom}, true, false, true, true,
                       "271 Mb"},
        TransitionCase{"UntickedQuenbyStaysOutAfterTypical",
                       {Step::Typical, Step::Custom, Step::UntickQuenby, Step::Typical, Step::Custom}, false,
                       false, true, true, "183 Mb"},
        TransitionCase{"TypicalAfterTheCustomPageCountsEverything",
                       {Step::Custom, Step::UntickQuenby, Step::Typical}, true, false, true, true, "271 Mb"},
        TransitionCase{"CompactAfterTheCustomPage", {Step::Custom, Step::UntickQuenby, Step::Compact}, true, true,
                       true, true, "186 Mb"},
        TransitionCase{"CustomAfterCompactTakesTheBoxes",
                       {Step::Custom, Step::TickQuenbyCompact, Step::Typical, Step::Compact, Step::Custom}, true,
                       true, true, true, "186 Mb"},
        TransitionCase{"CompactBoxWithoutItsProgram",
                       {Step::Custom, Step::TickQuenbyCompact, Step::UntickQuenby, Step::Compact, Step::Custom},
                       false, false, true, true, "183 Mb"},
        TransitionCase{"NothingTickedIsNothingNeeded", {Step::Custom, Step::UntickEverything, Step::Typical,
                                                        Step::Custom},
                       false, false, false, false, "0 Kb"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
