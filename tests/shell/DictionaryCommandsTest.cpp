/*
 * Drives the dictionary commands against a real BogPoint built on files in a temporary folder,
 * with a ScriptedHost that records every message and feeds scripted answers. Each test gets a
 * fresh folder named after the process and the test, a Spanish language and an empty dictionary at
 * the start size. The commands that replace the dictionary (open, join, new dictionary) take the
 * owning pointer, so tests can see whether the object itself was swapped. words() and
 * capacitiesFor() read the result back: the first gives the stored words in external spelling, the
 * second the size the dictionary was built for.
 */
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

namespace bv {
namespace {

namespace fs = std::filesystem;
using Set = std::set<std::string>;

// Holds the per-test folder, language, host and current dictionary; TearDown removes the folder
// even when a test fails.
class DictionaryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name both go into the folder name, so concurrent runs and different
        // tests never share files; anything left from an earlier run is removed first.
        dir_ = fs::temp_directory_path() /
               ("bv_dictcmd_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        language.setLanguage(Language::kSpanish, host);
        current = std::make_unique<BogPoint>(BogPoint::kStartSize, language, host);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Fails the test if the atomic write fails, and returns the full path so callers can hand it
    // straight to a command.
    std::string write(const std::string& name, std::string_view bytes) const {
        EXPECT_TRUE(TextFile::writeAtomic(path(name), bytes));
        return path(name);
    }
    // Walks every stored word with a Random seeded 3, turns its internal codes into external
    // letters in a 32-byte buffer, and collects them in a set so the order of the walk does not
    // matter.
    Set words() const {
        Set out;
        Random r(3);
        char ext[32];
        current->forEachWord([&](const char* c) {
            language.toExternal(c, ext);
            out.insert(ext);
            return true;
        }, r);
        return out;
    }
    // True only if every length from kMinLength to kMaxLength has exactly the capacity capacityFor
    // gives for n words. This is how a test tells which size a command chose for the dictionary.
    bool capacitiesFor(std::int64_t n) const {
        for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
            if (current->ordstribe(len).capacity() != BogPoint::capacityFor(len, n)) return false;
        return true;
    }

    fs::path dir_;
    Language language;
    ScriptedHost host;
    // Seeded 7 and handed to save and join, which take a Random.
    Random random{7};
    std::unique_ptr<BogPoint> current;
};

// .txt is read in all-lowercase or all-uppercase, and .dic is both read and saved. A mixed-case
// .Dic, an extension that is not last (a.dic.bak) and a name with no dot are all refused. A dot in
// a folder name is not taken as the extension.
TEST_F(DictionaryCommandsTest, ExtensionsAreComparedExactly) {
    struct Case {
        const char* path;
        bool reads, saves;
    };
    for (const Case& c : {Case{"a.txt", true, false}, Case{"a.TXT", true, false}, Case{"a.dic", true, true},
                          Case{"dir.x/a.DIC", true, true}, Case{"a.Dic", false, false}, Case{"a.lst", false, false},
                          Case{"a.dic.bak", false, false}, Case{"adic", false, false}}) {
        EXPECT_EQ(DictionaryCommands::readsExtension(c.path), c.reads) << c.path;
        EXPECT_EQ(DictionaryCommands::savesExtension(c.path), c.saves) << c.path;
    }
}

// Filler lines of 97 letters are read and dropped as too long, so the file's
// size, not its words, sets the dictionary's size.
std::string listOfSize(std::size_t bytes) {
    // Two real words, then 99-byte filler lines added while the next one still fits. The rest is
    // padded with bare line feeds so the file is exactly bytes long. bytes must be at least 12,
    // the length of the first two lines, or the padding count underflows.
    std::string s = "casa\r\nmesa\r\n";
    const std::string filler = std::string(97, 'x') + "\r\n";
    while (s.size() + filler.size() <= bytes) s += filler;
    s += std::string(bytes - s.size(), '\n');
    return s;
}

// The same file name is rewritten for each size and opened again, so each case sees only its own
// file. 300000 bytes gives a dictionary sized for 60000 words and 50000 bytes one sized for 20000.
TEST_F(DictionaryCommandsTest, OpenSizesTheDictionaryByTheFile) {
    struct Case {
        std::size_t bytes;
        std::int64_t n;
    };
    for (const Case& c : {Case{300000, 60000}, Case{50000, 20000}}) {
        std::string file = write("words.txt", listOfSize(c.bytes));
        ASSERT_EQ(fs::file_size(file), c.bytes);
        ASSERT_TRUE(DictionaryCommands::open(current, file, language, host));
        EXPECT_TRUE(capacitiesFor(c.n)) << c.bytes;
        EXPECT_EQ(words(), (Set{"CASA", "MESA"}));
    }
}

// Open still returns true and replaces the dictionary: PERRO is gone and the new one is sized for
// 20000 words, though the list was not read.
TEST_F(DictionaryCommandsTest, OpenOfAnUnacceptedExtensionLeavesAnEmptyDictionary) {
    current->addWord("perro");
    ASSERT_TRUE(DictionaryCommands::open(current, write("words.lst", listOfSize(1000)), language, host));
    EXPECT_EQ(current->wordCount(), 0);
    EXPECT_TRUE(capacitiesFor(20000));
}

// Open fails before replacing anything: the pointer is unchanged and one error report gives the
// bare path as its text.
TEST_F(DictionaryCommandsTest, OpenOfAMissingFileChangesNothing) {
    current->addWord("perro");
    const BogPoint* before = current.get();
    EXPECT_FALSE(DictionaryCommands::open(current, path("none.dic"), language, host));
    EXPECT_EQ(current.get(), before);
    EXPECT_EQ(words(), (Set{"PERRO"}));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, path("none.dic"));
    EXPECT_EQ(host.reports()[0].caption, "Cannot find file");
    EXPECT_EQ(host.reports()[0].icon, Icon::Error);
}

// A file that cannot be read whole is never the current dictionary: a Save
// would write a part of it (or nothing) back over the user's file. Open, Add,
// Subtract and Join leave the dictionary as it was, after one message that
// names the file and what is wrong, and the file is left byte for byte.
TEST_F(DictionaryCommandsTest, AFileThatCannotBeReadWholeChangesNothing) {
    struct Case {
        const char* name;
        std::function<std::string()> make;
        bool locked;         // every read of the file fails with EACCES
        const char* reason;  // after "PATH"
        bool openSaysMissing;  // Open names it as a file it cannot find
    };
    // Static because the fault hook below is a lambda with no captures, so it can only reach the
    // path through a static.
    static std::string unreadable;
    // Saves a three-word dictionary as whole.dic and writes cut.dic holding all of its bytes but
    // the last cut ones.
    auto cutDic = [this](std::size_t cut) {
        BogPoint whole(BogPoint::kStartSize, language, host);
        for (const char* w : {"gato", "perro", "vaca"}) whole.addWord(w);
        EXPECT_TRUE(saveDicFile(whole, path("whole.dic"), random));
        std::string bytes;
        EXPECT_TRUE(TextFile::read(path("whole.dic"), bytes));
        return write("cut.dic", bytes.substr(0, bytes.size() - cut));
    };
    const Case cases[] = {
        {"cut in a character group", [&] { return cutDic(1); }, false,
         ": is a damaged dictionary file", false},
        {"last word without its end mark", [&] { return cutDic(2); }, false,
         ": is a damaged dictionary file", false},
        {"unreadable", [this] { return write("locked.dic", "gato\r\nvaca\r\n"); }, true,
         ": cannot be read: Permission denied", false},
        {"symbolic-link loop",
         [this] {
             // The two links point at each other, so any open of either fails with a symbolic-link
             // loop.
             fs::create_symlink(path("loop2.dic"), path("loop1.dic"));
             fs::create_symlink(path("loop1.dic"), path("loop2.dic"));
             return path("loop1.dic");
         },
         false, ": cannot be read: Too many levels of symbolic links", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // Resets the folder and dictionary for each case, so files and words from the last case do
        // not carry over.
        SetUp();
        current->addWord("perro");
        current->addWord("leon");
        const std::string file = c.make();
        std::string before;
        // Reads the file before any command runs, recording both whether it can be read and its
        // bytes. After all four commands, the same read must give the same result.
        const bool readable = TextFile::read(file, before);
        unreadable = file;
        // Only reads of this one path fail, with EACCES; writes and reads of other paths go
        // through.
        if (c.locked)
            TextFile::setFaultHook([](TextFile::Step step, const std::string& p) {
                return step == TextFile::Step::Read && p == unreadable ? EACCES : 0;
            });
        for (const char* command : {"open", "add", "subtract", "join"}) {
            SCOPED_TRACE(command);
            host.clear();
            // Open and join replace the owned object on success, so an unchanged pointer shows no
            // replacement happened.
            const BogPoint* was = current.get();
            bool done = true;
            if (std::string_view(command) == "open")
                done = DictionaryCommands::open(current, file, language, host);
            else if (std::string_view(command) == "add")
                done = DictionaryCommands::add(*current, file);
            else if (std::string_view(command) == "subtract")
                done = DictionaryCommands::subtract(*current, file);
            else
                done = DictionaryCommands::join(current, file, random, path("join.dic"));
            EXPECT_FALSE(done);
            EXPECT_EQ(current.get(), was);
            EXPECT_EQ(words(), (Set{"LEON", "PERRO"}));
            ASSERT_EQ(host.reports().size(), 1u);
            // A link loop makes Open report the file as missing, with the bare path as text. Add,
            // Subtract and Join give the read-failed message.
            if (c.openSaysMissing && std::string_view(command) == "open") {
                EXPECT_EQ(host.reports()[0].caption, DictionaryCommands::kMissingFileCaption);
                EXPECT_EQ(host.reports()[0].text, file);
            } else {
                EXPECT_EQ(host.reports()[0].caption, DictionaryCommands::kReadFailedCaption);
                EXPECT_EQ(host.reports()[0].text.substr(0, file.size() + std::strlen(c.reason)), file + c.reason);
                EXPECT_TRUE(host.reports()[0].text.ends_with("; the dictionary is left as it was"))
                    << host.reports()[0].text;
            }
        }
        // Cleared before the byte comparison and the next case, so those reads are not failed by
        // the hook.
        TextFile::setFaultHook(nullptr);
        std::string after;
        EXPECT_EQ(TextFile::read(file, after), readable);
        EXPECT_EQ(after, before);
    }
}

// Add refuses .lst and accepts .TXT; Subtract refuses the mixed-case .Txt. Subtracting LEON, which
// is not stored, is no error.
TEST_F(DictionaryCommandsTest, AddAndSubtractOnlyAcceptedExtensions) {
    current->addWord("perro");
    std::string list = "gato\r\nperro\r\nvaca\r\n";
    EXPECT_FALSE(DictionaryCommands::add(*current, write("l.lst", list)));
    EXPECT_EQ(words(), (Set{"PERRO"}));
    EXPECT_TRUE(DictionaryCommands::add(*current, write("l.TXT", list)));
    EXPECT_EQ(words(), (Set{"GATO", "PERRO", "VACA"}));
    EXPECT_FALSE(DictionaryCommands::subtract(*current, write("s.Txt", "gato\r\n")));
    EXPECT_TRUE(DictionaryCommands::subtract(*current, write("s.txt", "gato\r\nleon\r\n")));
    EXPECT_EQ(words(), (Set{"PERRO", "VACA"}));
}

// A list of another language: the words the language cannot spell come in
// one message with their count, not one box each; the others are stored.
TEST_F(DictionaryCommandsTest, WordsOfAnotherLanguageAreReportedOnceWithTheirCount) {
    std::string list = "gato\r\nperro\r\n";
    // Thirty lines of grøn plus a letter cycling a to z, written in CP1252. The message names only
    // the first, grøna, and the count 30.
    for (int i = 0; i < 30; ++i) list += Cp1252::fromUtf8("grøn" + std::string(1, static_cast<char>('a' + i % 26))) + "\r\n";
    const std::string file = write("danés.txt", list);
    // Open replaces the dictionary, then Add loads the same list onto it. Either way exactly one
    // report is added, and only GATO and PERRO are stored.
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "open" : "add");
        const std::size_t before = host.reports().size();
        if (opening)
            ASSERT_TRUE(DictionaryCommands::open(current, file, language, host));
        else
            ASSERT_TRUE(DictionaryCommands::add(*current, file));
        ASSERT_EQ(host.reports().size(), before + 1);
        const auto shown = host.reports().back();  // reports() gives a copy
        EXPECT_EQ(shown.caption, Language::kUnknownLetterCaption);
        EXPECT_EQ(shown.text, "grøna (la primera de 30 palabras con letras que el idioma 9 no conoce, en " + file + ")")
            << shown.text;
        EXPECT_EQ(words(), (Set{"GATO", "PERRO"}));
    }
}

// Changes the working directory for one scope and restores it in the destructor, even when an
// ASSERT leaves the scope early.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(old_); }

private:
    fs::path old_;
};

// The dictionary holds ten words. The list holds the five at even positions plus nube and x, which
// are not stored, so the result is those five. The uppercase form is made by ASCII arithmetic,
// which works only because every name is lowercase a to z.
TEST_F(DictionaryCommandsTest, JoinKeepsTheWordsTheListAlsoHolds) {
    Set all, half;
    const char* names[] = {"casa", "mesa", "perro", "gato", "sol", "luna", "mar", "rio", "arbol", "flor"};
    std::string list = "nube\r\nx\r\n";
    for (int i = 0; i < 10; ++i) {
        current->addWord(names[i]);
        if (i % 2 == 0) {
            list += std::string(names[i]) + "\r\n";
            std::string up = names[i];
            for (char& ch : up) ch = static_cast<char>(ch - 'a' + 'A');
            half.insert(up);
        }
    }
    const std::string file = write("half.txt", list);
    // A leftover bygtmp.dic holding "=" must be overwritten: the reread below finds the five
    // joined words.
    const std::string stale = write("bygtmp.dic", "=");
    {
        // Join writes bygtmp.dic in the working directory, so the test runs it inside the test
        // folder.
        WorkingDirectory here(dir_);
        ASSERT_TRUE(DictionaryCommands::join(current, file, random));
    }
    EXPECT_EQ(words(), half);
    EXPECT_TRUE(capacitiesFor(110000));
    // The intermediate file stays in the working directory and holds the result.
    BogPoint reread(1000, language, host);
    ASSERT_TRUE(loadWordFile(reread, path("bygtmp.dic")));
    EXPECT_EQ(reread.wordCount(), 5);
}

// A list that is missing or has a refused extension makes join fail. It must not load the stale
// bygtmp.dic left in the folder.
TEST_F(DictionaryCommandsTest, AJoinThatCannotReadItsListKeepsTheDictionary) {
    current->addWord("perro");
    write("bygtmp.dic", "=");  // an earlier join's result must not be taken
    {
        WorkingDirectory here(dir_);
        EXPECT_FALSE(DictionaryCommands::join(current, path("missing.txt"), random));
        EXPECT_FALSE(DictionaryCommands::join(current, path("list.lst"), random));
    }
    EXPECT_EQ(words(), (Set{"PERRO"}));
}

// Only .dic or .DIC is saved; the other names are refused and no file is created. The saved file
// opens back to the same words without any message.
TEST_F(DictionaryCommandsTest, SaveWritesOnlyDictionaryNames) {
    current->addWord("perro");
    current->addWord("gato");
    EXPECT_FALSE(DictionaryCommands::save(*current, path("out.txt"), random));
    EXPECT_FALSE(DictionaryCommands::save(*current, path("out.Dic"), random));
    EXPECT_FALSE(fs::exists(path("out.txt")));
    EXPECT_FALSE(fs::exists(path("out.Dic")));
    ASSERT_TRUE(DictionaryCommands::save(*current, path("out.DIC"), random));
    ASSERT_TRUE(DictionaryCommands::open(current, path("out.DIC"), language, host));
    EXPECT_EQ(words(), (Set{"GATO", "PERRO"}));
    EXPECT_TRUE(host.messages.empty());
}

// Information shows statistics() word for word under a fixed caption.
TEST_F(DictionaryCommandsTest, InformationShowsTheStatistics) {
    current->addWord("perro");
    DictionaryCommands::information(*current, host);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, current->statistics());
    EXPECT_EQ(host.reports()[0].caption,
              " La cantidad de palabras en el diccionario dividida por el largo de la palabra");
}

// Word matching ignores letter case and the accent on ú, but keeps Ñ apart from N. That is why
// deleting "nandu" leaves Ñandú stored, while "ÑANDU" removes it.
TEST_F(DictionaryCommandsTest, EditWordButtons) {
    auto testCaption = [&](const char* word) {
        host.clear();
        DictionaryCommands::testWord(*current, Cp1252::fromUtf8(word), host);
        EXPECT_EQ(host.reports().size(), 1u);
        if (host.reports().empty()) return std::string();
        EXPECT_EQ(host.reports()[0].text, "Controle los componentes del diccionario");
        return host.reports()[0].caption;
    };
    DictionaryCommands::registerWord(*current, Cp1252::fromUtf8("Ñandú"));
    EXPECT_EQ(testCaption("ñandu"), "Las palabras están ahí.");
    DictionaryCommands::deleteWord(*current, "nandu");  // not stored: nothing happens
    DictionaryCommands::deleteWord(*current, Cp1252::fromUtf8("ÑANDU"));
    EXPECT_EQ(testCaption("ñandu"), "Falta la palabra.");
    EXPECT_EQ(testCaption("x"), "Las palabras están ahí.");  // one letter counts as stored

    host.clear();
    // An empty word is neither stored nor tested, and the one-letter b is not stored: no message
    // appears and the count stays 0.
    DictionaryCommands::registerWord(*current, "");
    DictionaryCommands::testWord(*current, "", host);
    DictionaryCommands::registerWord(*current, std::string(45, 'a'));  // cut to 39 letters: too long to store
    DictionaryCommands::registerWord(*current, "b");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(current->wordCount(), 0);
}

// Answers are used in order. 999 is below 1000 and 2000001 above 2000000, so each brings the range
// report and the question again. 1000 is accepted and PERRO is gone.
TEST_F(DictionaryCommandsTest, NewDictionaryAsksUntilTheSizeIsInRange) {
    current->addWord("perro");
    host.inputs = {std::string("999"), std::string("2000001"), std::string("1000")};
    ASSERT_TRUE(DictionaryCommands::newDictionary(current, language, host));
    std::vector<std::string> seen;
    for (const auto& m : host.messages) seen.push_back(m.kind + ":" + m.caption + ":" + m.text);
    const std::string ask = "input:Nuevo diccionario:Para cuántas palabras debe de haber lugar en el nuevo diccionario";
    const std::string range = "report:Ha sido dado un valor erróneo:El valor de Tamaño del diccionario debe ser entre 1000 y 2000000";
    EXPECT_EQ(seen, (std::vector<std::string>{ask, range, ask, range, ask,
                                              "report:Ejecutado:Se ha hecho un diccionario nuevo"}));
    EXPECT_EQ(current->wordCount(), 0);
    const std::string stats = current->statistics();
    EXPECT_NE(stats.find("Total:  palabras : 0  Separa lugar para 1365 "), std::string::npos) << stats;
}

// With no scripted answer the question counts as cancelled. An entry with no number fails; both
// leave PERRO.
TEST_F(DictionaryCommandsTest, NewDictionaryCancelledOrOutOfRangeChangesNothing) {
    current->addWord("perro");
    EXPECT_FALSE(DictionaryCommands::newDictionary(current, language, host));  // no answer: cancelled
    EXPECT_FALSE(DictionaryCommands::newDictionary(current, "abc", language, host));
    EXPECT_EQ(words(), (Set{"PERRO"}));
    struct Case {
        const char* entry;
        std::int64_t n;
    };
    // readNumber skips leading spaces and stops at the first non-digit, giving 0 when there is no
    // digit.
    for (const Case& c : {Case{"110000", 110000}, Case{" 42x", 42}, Case{"abc", 0}, Case{"", 0}})
        EXPECT_EQ(DictionaryCommands::readNumber(c.entry), c.n) << c.entry;
    EXPECT_TRUE(DictionaryCommands::newDictionary(current, "20000007", language, host));  // typed 2000000, cut to 7
    // The cut value, 2000000, is the upper bound of the range and is accepted.
    EXPECT_TRUE(capacitiesFor(2000000));
}

}  // namespace
}  // namespace bv
