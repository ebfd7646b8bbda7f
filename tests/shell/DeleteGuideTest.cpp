// The delete guide's counts by file pattern and deletion of one model.
#include "shell/DeleteGuide.h"

#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace bv {
namespace {

using test::TempDir;

// ? stands for exactly one character, so a four-digit or two-digit number fails the three-?
// pattern. The uppercase X10 still matches x10, and * may match nothing, as in .0ab.
TEST(DeleteGuideTest, Patterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"x10_???.010", "x10_000.010", true},  {"x10_???.010", "X10_123.010", true},
        {"x10_???.010", "x10_1000.010", false}, {"x10_???.010", "x10_00.010", false},
        {"x10_???.010", "x10_000.013", false}, {"*.0??", "x10_1000.010", true},
        {"*.0??", "notes.txt", false},         {"*.0??", "a.01", false},
        {"*.0??", ".0ab", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DeleteGuide::matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// A missing folder counts the same as an empty one. Deleting from an empty folder removes 0 files,
// and index 0 is labelled "Modelo 1".
TEST(DeleteGuideTest, EmptyDirectoryCountsZero) {
    TempDir dir;
    EXPECT_EQ(DeleteGuide::count(dir.str()), DeleteGuideCounts{});
    EXPECT_EQ(DeleteGuide::totalText(0), "En total 0 crucigramas");
    EXPECT_EQ(DeleteGuide::buttonText(0, 0), "Borrar\n0\nModelo 1");
    EXPECT_EQ(DeleteGuide::deleteModel(dir.str(), 0), 0);
    EXPECT_EQ(DeleteGuide::count(dir.str() + "/missing"), DeleteGuideCounts{});
}

TEST(DeleteGuideTest, CountsAndDeletesOneModel) {
    TempDir dir;
    for (const char* name : {"x10_000.010", "x10_001.010", "x10_1000.010",  // model 1, one four-digit
                             "x10_000.013", "x10_001.013",                  // model 2
                             "x13_000.010", "x13_001.010", "x13_002.010",   // model 5
                             "notes.txt", ".x10_005.010"})                  // neither
        dir.write(name, "x");
    dir.mkdir("x18_000.015");  // a directory is no crossword
    // Owner write is removed from this file after it is created.
    const std::string protectedFile = dir.write("x13_003.010", "x");
    std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    DeleteGuideCounts c = DeleteGuide::count(dir.str());
    // The three x10 .010, two x10 .013 and three x13 .010 files. The read-only x13_003, the
    // dot-prefixed name, notes.txt and the folder are not counted.
    EXPECT_EQ(c.total, 8);  // the four-digit one counts here only
    // Model 5 holds 3, not 4: the read-only x13_003 is left out of the model count too.
    EXPECT_EQ(c.models, (std::array<int, 6>{2, 2, 0, 0, 3, 0}));

    // Index 4 is model 5: its three x13 files go, while model 2's files and the read-only file
    // stay.
    EXPECT_EQ(DeleteGuide::deleteModel(dir.str(), 4), 3);
    c = DeleteGuide::count(dir.str());
    EXPECT_EQ(c.models, (std::array<int, 6>{2, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(std::filesystem::exists(dir / "x10_000.013"));
    EXPECT_TRUE(std::filesystem::exists(protectedFile));

    // Model 1's button leaves the four-digit crossword.
    EXPECT_EQ(DeleteGuide::deleteModel(dir.str(), 0), 2);
    // Model 1's pattern allows only three digits, so x10_1000.010 survives.
    EXPECT_TRUE(std::filesystem::exists(dir / "x10_1000.010"));
    // 3 is x10_1000.010 plus the two .013 files.
    EXPECT_EQ(DeleteGuide::count(dir.str()).total, 3);
}

TEST(DeleteGuideTest, ConfirmText) {
    // The count and the folder go on two lines.
    EXPECT_EQ(DeleteGuide::confirmText(3, "/home/u/Crucigramas"), "Ud. esta borrando 3 archivos\nen /home/u/Crucigramas");
}

}  // namespace
}  // namespace bv
