#include "clues/ClueMemory.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bv {
namespace {

namespace fs = std::filesystem;

class ClueMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bv-clues-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "sub" / "clues.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
};

std::vector<std::string> cluesIn(const std::vector<ClueRecord>& rs) {
    std::vector<std::string> out;
    for (const auto& r : rs) out.push_back(r.clue);
    return out;
}

TEST_F(ClueMemoryTest, RemembersAndOffersMostRecentFirstEachClueOnce) {
    ClueMemory m;
    std::string error;
    ASSERT_TRUE(m.open(path_, &error)) << error;  // directory and file are made
    ASSERT_TRUE(m.remember({{"casa", "9", "Hogar", "a.ktd", "2024-01-01T10:00:00Z"},
                            {"CASA", "9", "Vivienda", "b.ktd", "2025-03-01T10:00:00Z"},
                            {"Casa", "9", "Hogar", "c.ktd", "2025-06-01T10:00:00Z"},
                            {"CASA", "0", "Hus", "d.ktd", "2023-01-01T10:00:00Z"},
                            {"ÁRBOL", "9", "Planta leñosa", "a.ktd", ""}},
                           &error))
        << error;
    EXPECT_EQ(cluesIn(m.lookup("casa")), (std::vector<std::string>{"Hogar", "Vivienda", "Hus"}));
    EXPECT_EQ(cluesIn(m.lookup("casa", "0")), std::vector<std::string>{"Hus"});
    EXPECT_EQ(cluesIn(m.lookup("casa", {}, 1)), std::vector<std::string>{"Hogar"});
    const auto arbol = m.lookup(" árbol ");
    ASSERT_EQ(arbol.size(), 1u);
    EXPECT_EQ(arbol[0].word, "ÁRBOL");
    EXPECT_EQ(arbol[0].date.size(), 20u);  // stamped now
    EXPECT_TRUE(m.lookup("perro").empty());
    // The same clue of the same word for the same crossword again: one record, newer date.
    ASSERT_TRUE(m.remember({{"CASA", "9", "Hogar", "a.ktd", "2026-01-01T00:00:00Z"}}, &error));
    EXPECT_EQ(m.count(), 5);
    m.close();
    ClueMemory again;
    ASSERT_TRUE(again.open(path_, &error)) << error;
    EXPECT_EQ(again.lookup("casa")[0].crossword, "a.ktd");
}

// A failure half-way through a save, and a process that dies half-way: the
// records of that save are all missing, the earlier ones all there.
TEST_F(ClueMemoryTest, AFailedOrKilledSaveLeavesNothingHalfWritten) {
    std::vector<ClueRecord> batch;
    for (int i = 0; i < 20; ++i) batch.push_back({"PALABRA" + std::to_string(i), "9", "pista", "x.ktd", ""});
    {
        ClueMemory m;
        ASSERT_TRUE(m.open(path_));
        ASSERT_TRUE(m.remember({{"ANTES", "9", "ya estaba", "x.ktd", ""}}));
        m.setWriteHookForTest([](size_t i) { return i < 10; });
        std::string error;
        EXPECT_FALSE(m.remember(batch, &error));
        EXPECT_NE(error.find("stopped"), std::string::npos);
        EXPECT_EQ(m.count(), 1);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ClueMemory m;
        if (!m.open(path_)) ::_exit(3);
        m.setWriteHookForTest([](size_t i) {
            if (i == 10) ::_exit(0);  // dies with the transaction open
            return true;
        });
        m.remember(batch);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(cluesIn(m.lookup("antes")), std::vector<std::string>{"ya estaba"});
    EXPECT_TRUE(m.lookup("palabra0").empty());
}

TEST_F(ClueMemoryTest, ALockedDatabaseIsReportedAndLeftAlone) {
    ClueMemory m;
    ASSERT_TRUE(m.open(path_, nullptr, 100));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string error;
    EXPECT_FALSE(m.remember({{"CASA", "9", "Hogar", "", ""}}, &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    ClueMemory second;
    EXPECT_FALSE(second.open(path_, &error, 100));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_FALSE(second.isOpen());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(m.remember({{"CASA", "9", "Hogar", "", ""}}, &error)) << error;
}

TEST_F(ClueMemoryTest, ADamagedDatabaseIsReported) {
    fs::create_directories(fs::path(path_).parent_path());
    ASSERT_TRUE(TextFile::writeAtomic(path_, std::string(4096, 'x')));
    ClueMemory m;
    std::string error;
    EXPECT_FALSE(m.open(path_, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(m.isOpen());
    EXPECT_FALSE(m.remember({{"CASA", "9", "Hogar", "", ""}}, &error));
    EXPECT_TRUE(m.lookup("casa").empty());
}

TEST_F(ClueMemoryTest, CsvExportAndImportCarryEveryField) {
    const std::vector<ClueRecord> records = {
        {"CASA", "9", "Hogar, dulce \"hogar\"", "a.ktd", "2024-01-01T10:00:00Z"},
        {"ÑANDÚ", "9", "Ave\ncorredora", "b.ktd", "2024-02-01T10:00:00Z"}};
    const std::string csv = (dir_ / "out.csv").string();
    {
        ClueMemory m;
        ASSERT_TRUE(m.open(path_));
        ASSERT_TRUE(m.remember(records));
        size_t n = 0;
        ASSERT_TRUE(m.exportCsv(csv, &n));
        EXPECT_EQ(n, 2u);
    }
    ClueMemory fresh;
    ASSERT_TRUE(fresh.open((dir_ / "other.sqlite").string()));
    size_t n = 0;
    std::string error;
    ASSERT_TRUE(fresh.importCsv(csv, &n, &error)) << error;
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(fresh.lookup("casa"), std::vector<ClueRecord>{records[0]});
    EXPECT_EQ(fresh.lookup("ñandú"), std::vector<ClueRecord>{records[1]});
}

TEST_F(ClueMemoryTest, AMalformedCsvAddsNothing) {
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    struct Case {
        const char* text;
        const char* why;
    };
    for (const Case& c : {Case{"word,language,clue\nCASA,9,Hogar\nPERRO\n", "fields"},
                          Case{"CASA,9,\"Hogar\nPERRO,9,Animal\n", "does not end"},
                          Case{"CASA,9,Hog\xFF" "ar\n", "UTF-8"}}) {
        const std::string file = (dir_ / "bad.csv").string();
        ASSERT_TRUE(TextFile::writeAtomic(file, c.text));
        std::string error;
        EXPECT_FALSE(m.importCsv(file, nullptr, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(m.count(), 0);
    }
}

}  // namespace
}  // namespace bv
