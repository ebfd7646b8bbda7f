/*
 * Exercises the SQLite-backed clue memory through its public calls only. open creates the file and
 * its missing directory, remember stores a batch of records, lookup returns them by word
 * regardless of case and surrounding blanks, and exportCsv and importCsv carry them through CSV.
 * Every test works in its own temporary directory from the fixture, so no database passes from one
 * test to the next. Some tests fork a child so that a crash inside a transaction, or another
 * user's permissions, can be watched from outside, and the parent reads the result from the
 * child's exit status. Byte-for-byte comparisons of the file check that a refused or read-only
 * open left the file as it was.
 */
#include "clues/ClueMemory.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory named after the process id and the test name, so consecutive tests
// and concurrent runs never share a database file.
class ClueMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bv-clues-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes anything left by an earlier run with the same process id and test name before
        // the directory is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The sub directory is not created here, so the first open in a test has to create it.
        path_ = (dir_ / "sub" / "clues.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
};

// Reduces records to their clue text, so expectations compare only which clues come back and in
// what order.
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
    // The two Hogar records (2024 and 2025-06) come back as one entry, ranked by its newest date,
    // so Hogar leads Vivienda (2025-03) and Hus (2023); with no language given, every language
    // counts.
    EXPECT_EQ(cluesIn(m.lookup("casa")), (std::vector<std::string>{"Hogar", "Vivienda", "Hus"}));
    // A language argument keeps only the records stored under that language, here the single "0"
    // record.
    EXPECT_EQ(cluesIn(m.lookup("casa", "0")), std::vector<std::string>{"Hus"});
    // The third argument caps the number of results; with 1, only the newest clue is left.
    EXPECT_EQ(cluesIn(m.lookup("casa", {}, 1)), std::vector<std::string>{"Hogar"});
    // Blanks around the query and lowercase accented letters still find the uppercase stored word,
    // which comes back as it was stored.
    const auto arbol = m.lookup(" árbol ");
    ASSERT_EQ(arbol.size(), 1u);
    EXPECT_EQ(arbol[0].word, "ÁRBOL");
    // An empty date is filled in by remember with the current time; 20 characters is the length of
    // the YYYY-MM-DDTHH:MM:SSZ form the other records use.
    EXPECT_EQ(arbol[0].date.size(), 20u);  // stamped now
    EXPECT_TRUE(m.lookup("perro").empty());
    // The same clue of the same word for the same crossword again: one record, newer date.
    ASSERT_TRUE(m.remember({{"CASA", "9", "Hogar", "a.ktd", "2026-01-01T00:00:00Z"}}, &error));
    // Word, language, clue and crossword already stored (matched regardless of case) only move
    // that record's date, so the count stays at the five records stored first.
    EXPECT_EQ(m.count(), 5);
    m.close();
    ClueMemory again;
    ASSERT_TRUE(again.open(path_, &error)) << error;
    // A new instance sees the update on disk: the a.ktd record, now dated 2026, is the newest
    // Hogar record and so stands for the first result.
    EXPECT_EQ(again.lookup("casa")[0].crossword, "a.ktd");
}

// A failure half-way through a save, and a process that dies half-way: the
// records of that save are all missing, the earlier ones all there.
TEST_F(ClueMemoryTest, AFailedOrKilledSaveLeavesNothingHalfWritten) {
    std::vector<ClueRecord> batch;
    // Twenty new words, so a save that stopped half-way would leave ten of them visible.
    for (int i = 0; i < 20; ++i) batch.push_back({"PALABRA" + std::to_string(i), "9", "pista", "x.ktd", ""});
    {
        ClueMemory m;
        ASSERT_TRUE(m.open(path_));
        ASSERT_TRUE(m.remember({{"ANTES", "9", "ya estaba", "x.ktd", ""}}));
        // The hook gets the index of the record being written. Returning false at index 10 stops
        // the save, and the count of 1 below shows that the ten records written before it were
        // rolled back.
        m.setWriteHookForTest([](size_t i) { return i < 10; });
        std::string error;
        EXPECT_FALSE(m.remember(batch, &error));
        EXPECT_NE(error.find("stopped"), std::string::npos);
        EXPECT_EQ(m.count(), 1);
    }
    // A forked child opens the same file on its own and ends inside the hook at index 10, so the
    // process exits with the write transaction still open; _exit runs no destructors, so nothing
    // closes or rolls back.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ClueMemory m;
        // Exit codes 3 and 4 mark a child that failed before or after the save; only the hook
        // exits with 0.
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
    // Status 0 proves that the child died inside the save and not before or after it.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // A fresh open after the crash must see the state before the interrupted transaction: ANTES
    // alone, and no PALABRA record.
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(cluesIn(m.lookup("antes")), std::vector<std::string>{"ya estaba"});
    EXPECT_TRUE(m.lookup("palabra0").empty());
}

// Another program writing: readers read at once (write-ahead log); a write
// waits the short busy time only and then says "locked"; nothing is lost.
TEST_F(ClueMemoryTest, AWriteLockedMemoryIsReadAtOnceAndAWriteIsReportedAsLocked) {
    ClueMemory m;
    // The third argument sets the busy time, 100 ms here; the 90 ms read budget below is shorter,
    // so a reader that waited out the lock would fail the timing check.
    ASSERT_TRUE(m.open(path_, nullptr, 100));
    ASSERT_TRUE(m.remember({{"CASA", "9", "Hogar", "", "2024-01-01T10:00:00Z"}}));
    sqlite3* other = nullptr;
    // A raw SQLite connection stands in for the other program: BEGIN EXCLUSIVE plus an insert
    // holds the write lock and leaves PERRO uncommitted.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO clue(word, language, clue, crossword, date)"
                                  " VALUES('PERRO', '9', 'Can', '', '2024-01-01T10:00:00Z')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    // The fourth argument of lookup receives errors; it has to stay empty while the other
    // connection holds its lock.
    EXPECT_EQ(cluesIn(m.lookup("casa", {}, 50, &error)), std::vector<std::string>{"Hogar"});
    EXPECT_EQ(error, "");
    ClueMemory second;
    // A second open while the lock is held must also succeed, so opening an existing memory needs
    // no write.
    EXPECT_TRUE(second.open(path_, &error)) << error;
    EXPECT_EQ(cluesIn(second.lookup("casa", {}, 50, &error)), std::vector<std::string>{"Hogar"}) << error;
    EXPECT_TRUE(second.lookup("perro").empty()) << "the writer's records are not seen before its commit";
    const auto readMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(readMillis, 90) << "no reader waited for the writer";
    // The write waits the busy time and then fails with a message that mentions locked.
    EXPECT_FALSE(m.remember({{"LORO", "9", "Ave", "", ""}}, &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // After the other connection commits, the same record is saved; the count of 3 is CASA, PERRO
    // from the other connection, and LORO.
    EXPECT_TRUE(m.remember({{"LORO", "9", "Ave", "", ""}}, &error)) << error;
    EXPECT_EQ(m.count(), 3);
}

// A memory this process cannot write (a shared master memory): it opens
// read-only, says so, offers its clues, refuses writes, and keeps its bytes.
TEST_F(ClueMemoryTest, AMemoryThatCannotBeWrittenOpensReadOnly) {
    {
        ClueMemory m;
        ASSERT_TRUE(m.open(path_));
        ASSERT_TRUE(m.remember({{"CASA", "9", "Hogar", "a.ktd", "2024-01-01T10:00:00Z"}}));
    }
    // Snapshot of the file's bytes, compared at the end to show that the read-only session changed
    // nothing.
    std::string before;
    ASSERT_TRUE(TextFile::read(path_, before));
    const std::string dir = fs::path(path_).parent_path().string();
    // Root may write anything: the check runs as another user then.
    const bool root = ::geteuid() == 0;
    // Without root, taking write permission from the file and its directory is enough; the
    // directory keeps owner exec so the file can still be reached, and no companion files can be
    // created next to it.
    if (!root) {
        fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        // Root ignores permission bits, so the tree is made traversable for others and the child
        // later drops to a different user and group with read access only.
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each failed check in the child exits with its own code; the message at the parent's
        // final check maps every code to its check.
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        ClueMemory m;
        std::string error;
        if (!m.open(path_, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ::_exit(11);
        }
        // A successful open of a file that cannot be written must report readOnly.
        if (!m.readOnly()) ::_exit(12);
        if (m.count() != 1 || cluesIn(m.lookup("casa")) != std::vector<std::string>{"Hogar"}) ::_exit(13);
        // remember must refuse, with a message containing "saving clues is off".
        if (m.remember({{"PERRO", "9", "Can", "", ""}}, &error)) ::_exit(14);
        if (error.find("saving clues is off") == std::string::npos) ::_exit(15);
        // Export still works read-only; the CSV goes to /tmp because the child cannot write in the
        // memory's directory.
        const std::string csv = "/tmp/bv-clues-ro-" + std::to_string(::getpid()) + ".csv";
        size_t n = 0;
        if (!m.exportCsv(csv, &n) || n != 1) ::_exit(16);
        ::unlink(csv.c_str());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Owner permissions come back before the assertions, so TearDown can delete the tree even when
    // a check fails.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no second user, 11 not opened, 12 not read-only, 13 clues, "
                                         "14 written, 15 message, 16 export";
    std::string after;
    ASSERT_TRUE(TextFile::read(path_, after));
    // The bytes are identical, so the read-only session wrote nothing to the file.
    EXPECT_EQ(after, before);
}

// A memory of a newer version, or another program's database, is refused
// and left with the same bytes (a plain lookup never sets its version back).
TEST_F(ClueMemoryTest, ANewerOrForeignDatabaseIsRefusedUntouched) {
    // Each case builds a database with raw SQLite and expects open to refuse it with a message
    // containing why and "left untouched".
    struct Case {
        const char* name;
        const char* sql;
        const char* why;
    };
    // The cases are: the right clue table but user_version 2; no clue table at all; a clue table
    // with the wrong columns under version 1; and version 1 with an unrelated table.
    for (const Case& c :
         {Case{"newer", "CREATE TABLE clue(id INTEGER PRIMARY KEY, word TEXT NOT NULL, language TEXT NOT NULL,"
                        " clue TEXT NOT NULL, crossword TEXT NOT NULL, date TEXT NOT NULL); PRAGMA user_version = 2;",
               "newer version"},
          Case{"foreign", "CREATE TABLE invoices(n INTEGER, total REAL); INSERT INTO invoices VALUES(1, 2.5);",
               "another program's database"},
          Case{"foreignWithClue", "CREATE TABLE clue(a, b); PRAGMA user_version = 1;", "another program's database"},
          Case{"foreignVersioned", "CREATE TABLE things(a); PRAGMA user_version = 1;", "another program's database"}}) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir_ / (std::string(c.name) + ".sqlite")).string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::string before, after, error;
        ASSERT_TRUE(TextFile::read(file, before));
        ClueMemory m;
        EXPECT_FALSE(m.open(file, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find("left untouched"), std::string::npos) << error;
        EXPECT_FALSE(m.isOpen());
        ASSERT_TRUE(TextFile::read(file, after));
        EXPECT_EQ(after, before);
        // No -wal file appears, so open did not switch the file to write-ahead logging before
        // refusing it.
        EXPECT_FALSE(fs::exists(file + "-wal"));
    }
    // A FIFO or a directory named as the memory is refused at once.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // "." names dir_ itself, a directory; both names must fail the file-type check with "not a
    // database file".
    for (const char* name : {"fifo", "."}) {
        ClueMemory m;
        std::string error;
        EXPECT_FALSE(m.open((dir_ / name).string(), &error));
        EXPECT_NE(error.find("not a database file"), std::string::npos) << error;
    }
}

TEST_F(ClueMemoryTest, ADamagedDatabaseIsReported) {
    fs::create_directories(fs::path(path_).parent_path());
    // 4096 bytes of 'x' are no SQLite header, so open reports damage instead of starting a new
    // database.
    ASSERT_TRUE(TextFile::writeAtomic(path_, std::string(4096, 'x')));
    ClueMemory m;
    std::string error;
    EXPECT_FALSE(m.open(path_, &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_FALSE(m.isOpen());
    // After the failed open, remember fails and lookup returns nothing.
    EXPECT_FALSE(m.remember({{"CASA", "9", "Hogar", "", ""}}, &error));
    EXPECT_TRUE(m.lookup("casa").empty());
}

TEST_F(ClueMemoryTest, CsvExportAndImportCarryEveryField) {
    // A comma, double quotes and a newline inside clues exercise CSV quoting, and the non-ASCII
    // words exercise UTF-8 on the way out and back.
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
    // Importing into a different, empty database and comparing whole records checks that all five
    // fields, dates included, survive.
    ASSERT_TRUE(fresh.importCsv(csv, &n, &error)) << error;
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(fresh.lookup("casa"), std::vector<ClueRecord>{records[0]});
    EXPECT_EQ(fresh.lookup("ñandú"), std::vector<ClueRecord>{records[1]});
}

// Hostile and malformed CSV: nothing is added, and the error names the line.
TEST_F(ClueMemoryTest, AMalformedCsvAddsNothing) {
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    ASSERT_TRUE(m.remember({{"ANTES", "9", "ya estaba", "", "2024-01-01T10:00:00Z"}}));
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    for (const Case& c : {
             Case{"fields", "word,language,clue\nCASA,9,Hogar\nPERRO\n", "line 3 has 1 fields"},
             Case{"open", "CASA,9,\"Hogar\nPERRO,9,Animal\n", "does not end"},
             Case{"notUtf8", "CASA,9,Hog\xFF" "ar\n", "line 1: the text is not UTF-8"},
             Case{"futureDate", "CASA,9,Hogar,x.ktd,2999-01-01T00:00:00Z\n", "line 1: the date"},
             Case{"noDay", "CASA,9,Hogar,x.ktd,2024-02-30T00:00:00Z\n", "line 1: the date"},
             Case{"words", "CASA,9,Hogar,x.ktd,ayer\n", "line 1: the date"},
             Case{"noZone", "CASA,9,Hogar,x.ktd,2024-01-01T00:00:00\n", "the date"},
             Case{"lateLine", "CASA,9,a\nPERRO,9,b\n\nLORO,9,\"c\nd\"\nGATO,9,e,x,2024-13-01T00:00:00Z\n",
                  "line 6: the date"},
             Case{"longRow", "CASA,9," + std::string(ClueMemory::kMaxCsvRow + 10, 'x') + "\n", "longer than"},
         }) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir_ / "bad.csv").string();
        ASSERT_TRUE(TextFile::writeAtomic(file, c.text));
        std::string error;
        ClueMemory::CsvImport got;
        // The CsvImport overload fills counters. stored stays 0 and the count stays 1 even where
        // valid rows come before the bad line, so one bad line rolls back every row.
        EXPECT_FALSE(m.importCsv(file, got, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(got.stored, 0u);
        EXPECT_EQ(m.count(), 1);
    }
}

// Import counts what it stored, apart from what was there already and rows
// without a word or a clue.
TEST_F(ClueMemoryTest, ImportCountsWhatItStored) {
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    ASSERT_TRUE(m.remember({{"CASA", "9", "Hogar", "a.ktd", "2024-06-01T10:00:00Z"}}));
    const std::string file = (dir_ / "in.csv").string();
    // CRLF endings are accepted. Of the 7 data rows: stored 3 (new PERRO, PERRO's later date,
    // GATO), unchanged 2 (the older and the identical CASA), skipped 2 (no word, no clue). A
    // two-field row is taken as word and clue.
    ASSERT_TRUE(TextFile::writeAtomic(file, "word,language,clue,crossword,date\r\n"
                                            "CASA,9,Hogar,a.ktd,2024-01-01T10:00:00Z\r\n"  // older: unchanged
                                            "CASA,9,Hogar,a.ktd,2024-06-01T10:00:00Z\r\n"  // the same: unchanged
                                            "PERRO,9,Can,b.ktd,2024-01-01T10:00:00Z\r\n"   // new
                                            "PERRO,9,Can,b.ktd,2025-01-01T10:00:00Z\r\n"   // moves the date
                                            ",9,Sin palabra,,\r\n"                          // skipped
                                            "LORO,9,,,\r\n"                                 // skipped
                                            "GATO,Felino\r\n"));                            // new, dated now
    ClueMemory::CsvImport got;
    std::string error;
    ASSERT_TRUE(m.importCsv(file, got, &error)) << error;
    EXPECT_EQ(got.read, 7u);
    EXPECT_EQ(got.stored, 3u);
    EXPECT_EQ(got.unchanged, 2u);
    EXPECT_EQ(got.skipped, 2u);
    EXPECT_EQ(m.count(), 3);
    // An older imported date never replaces a newer stored one, but a later date does.
    EXPECT_EQ(m.lookup("perro")[0].date, "2025-01-01T10:00:00Z");
}

// Export writes a field a spreadsheet would run as a formula with a "'"
// before it; import takes it away again, so every field comes back as it was.
TEST_F(ClueMemoryTest, ExportNeutralisesFormulasAndImportGivesThemBack) {
    // The clues start with =, +, -, @, a tab, and apostrophes; the crossword "=x.ktd" is a field
    // too. "'=ya" gains a second apostrophe, while "'hola" is written as it is.
    const std::vector<std::string> clues = {"=HYPERLINK(\"http://x\")", "+1", "-ito (sufijo)", "@SUM(A1)",
                                            "\tTab",                    "'=ya", "''", "'hola", "'", "normal"};
    std::vector<ClueRecord> records;
    for (std::size_t i = 0; i < clues.size(); ++i)
        records.push_back({"W" + std::string(1, static_cast<char>('A' + i)), "9", clues[i], "=x.ktd",
                           "2024-01-01T10:00:00Z"});
    const std::string csv = (dir_ / "out.csv").string();
    {
        ClueMemory m;
        ASSERT_TRUE(m.open(path_));
        ASSERT_TRUE(m.remember(records));
        ASSERT_TRUE(m.exportCsv(csv));
    }
    std::string text;
    ASSERT_TRUE(TextFile::read(csv, text));
    EXPECT_NE(text.find("WA,9,\"'=HYPERLINK"), std::string::npos) << text;
    EXPECT_NE(text.find(",'+1,'=x.ktd,"), std::string::npos) << text;
    EXPECT_NE(text.find(",'-ito (sufijo),"), std::string::npos) << text;
    EXPECT_NE(text.find(",'@SUM(A1),"), std::string::npos) << text;
    EXPECT_NE(text.find(",'\tTab,"), std::string::npos) << text;
    EXPECT_NE(text.find(",''=ya,"), std::string::npos) << text;
    EXPECT_NE(text.find(",'hola,"), std::string::npos) << text;
    EXPECT_NE(text.find(",normal,"), std::string::npos) << text;
    // Checks the start of every field on every exported line: none may begin with a character a
    // spreadsheet reads as a formula.
    for (const std::string& line : TextFile::splitLines(text))
        for (std::size_t at = 0; at != std::string::npos; at = line.find(',', at + 1)) {
            // At 0 the field starts at the beginning of the line unless the line opens with a
            // comma; otherwise it starts just after the comma found at at.
            const std::size_t start = at == 0 && line[0] != ',' ? 0 : at + 1;
            if (start < line.size()) {
                EXPECT_EQ(std::string("=+-@\t\r").find(line[start]), std::string::npos) << line;
            }
        }
    ClueMemory fresh;
    ASSERT_TRUE(fresh.open((dir_ / "other.sqlite").string()));
    std::string error;
    ASSERT_TRUE(fresh.importCsv(csv, nullptr, &error)) << error;
    // Every record, including clues that already begin with apostrophes, comes back equal after
    // import.
    for (const ClueRecord& r : records) EXPECT_EQ(fresh.lookup(r.word), std::vector<ClueRecord>{r}) << r.clue;
}

// Import streams: a file far larger than a row is read with bounded memory.
TEST_F(ClueMemoryTest, ALargeImportIsStreamed) {
    const std::string file = (dir_ / "big.csv").string();
    std::string text = "word,language,clue,crossword,date\n";
    // Twenty thousand rows of about 60 bytes make a file far longer than one row, all taken in a
    // single importCsv call.
    for (int i = 0; i < 20000; ++i)
        text += "PALABRA" + std::to_string(i) + ",9,Una pista bastante larga numero " + std::to_string(i) +
                ",x.ktd,2024-01-01T10:00:00Z\n";
    ASSERT_TRUE(TextFile::writeAtomic(file, text));
    ClueMemory m;
    ASSERT_TRUE(m.open(path_));
    ClueMemory::CsvImport got;
    std::string error;
    ASSERT_TRUE(m.importCsv(file, got, &error)) << error;
    EXPECT_EQ(got.stored, 20000u);
    EXPECT_EQ(m.count(), 20000);
}

}  // namespace
}  // namespace bv
