// The forced-word dialog's record: what opening it shows and what its buttons do.
#include "shell/commands/TvangDialogRecord.h"

#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "tests/shell/TempDir.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace bv {
namespace {

// Ok writes the word text to the file with a line break after the last line. It copies the box,
// the leading number of the count field and the path into the settings.
TEST(TvangDialog, OkWritesTheFileAndTakesTheSettings) {
    test::TempDir dir;
    ScriptedHost host;
    TvangSettings settings;
    TvangDialogRecord r;
    r.words = "casa\r\nperro";
    r.useWordFile = false;
    r.wordFileCount = "12 palabras";
    r.wordFilePath = "/tmp/lista.txt";
    ASSERT_TRUE(acceptTvangDialog(r, settings, dir / "tvang.txt", host));
    std::string bytes;
    ASSERT_TRUE(TextFile::read(dir / "tvang.txt", bytes));
    EXPECT_EQ(bytes, "casa\r\nperro\r\n");
    EXPECT_FALSE(settings.useWordFile);
    EXPECT_EQ(settings.wordFileCount, 12);
    EXPECT_EQ(settings.wordFilePath, "/tmp/lista.txt");
    EXPECT_TRUE(host.reports().empty());

    // Opening the dialog again shows what was stored.
    TvangDialogRecord again = openTvangDialog(settings, dir / "tvang.txt");
    EXPECT_EQ(again.words, "CASA\r\nPERRO");
    EXPECT_FALSE(again.useWordFile);
    EXPECT_EQ(again.wordFileCount, "12");
    EXPECT_EQ(again.wordFilePath, "/tmp/lista.txt");
}

// When the file cannot be created, accept returns false, reports once, and leaves the settings as
// they were: the TvangSettings defaults and the old path.
TEST(TvangDialog, OkWhenTheFileCannotBeCreatedKeepsTheSettings) {
    test::TempDir dir;
    ScriptedHost host;
    TvangSettings settings;
    settings.wordFilePath = "antes.txt";
    TvangDialogRecord r;
    r.words = "casa";
    r.useWordFile = false;
    r.wordFileCount = "3";
    r.wordFilePath = "despues.txt";
    EXPECT_FALSE(acceptTvangDialog(r, settings, dir / "no-such-dir/tvang.txt", host));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er IKKE ændret");
    EXPECT_EQ(host.reports()[0].caption, "FEJL");
    EXPECT_TRUE(settings.useWordFile);
    EXPECT_EQ(settings.wordFileCount, 6);
    EXPECT_EQ(settings.wordFilePath, "antes.txt");
}

// Leading blanks and a sign are taken, and reading stops at the first non-digit. Text without
// digits gives 0, and values past int's range stop at its limits.
TEST(TvangDialog, NumberFieldConversion) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"6", 6}, {"  14", 14}, {"7x", 7}, {"", 0}, {"abc", 0}, {"-3", -3}, {"+5", 5},
        {"9999999999999999999", 2147483647}, {"-9999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(tvangCountValue(text), value) << text;
}

TEST(TvangDialog, BrowseAndHelp) {
    ScriptedHost host;
    TvangDialogRecord r;
    r.wordFilePath = "old.txt";
    // An empty input stands for a cancelled browse: the result is false and the path stays.
    host.inputs.push_back(std::nullopt);
    EXPECT_FALSE(browseTvangDialog(r, host));
    EXPECT_EQ(r.wordFilePath, "old.txt");
    host.inputs.push_back(std::string("/data/words.txt"));
    EXPECT_TRUE(browseTvangDialog(r, host));
    EXPECT_EQ(r.wordFilePath, "/data/words.txt");

    // Help shows exactly one report.
    helpTvangDialog(host);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "Denne hjælpefunktion er endnu ikke implementeret");
    EXPECT_EQ(host.reports()[0].caption, "Endnu ikke implementeret");
}

}  // namespace
}  // namespace bv
