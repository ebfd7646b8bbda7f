/*
 * Exercises how BogPoint word files are read, written and checked. A dictionary file is a '='
 * marker followed by one little-endian 16-bit group per character, with the character in the odd
 * bits and random filler in the even bits; a zero character closes each word. A word list is text
 * in Windows-1252 or UTF-8, with or without a byte-order mark, and the first byte decides which
 * kind is read, not the file name. Each test gets its own temporary directory, a Language, a
 * ScriptedHost that records reports, and a seeded Random for the filler.
 */
#include "dictionary/WordFiles.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace bv {
namespace {

namespace fs = std::filesystem;

class WordFilesTest : public ::testing::Test {
protected:
    // The directory name joins the process id and the test name, so separate runs and separate
    // tests do not share files; removing it first clears whatever an earlier run may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bv_words_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes in binary so the exact bytes reach the file, carriage returns and zero bytes
    // included.
    std::string write(const std::string& name, std::string_view bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // Collects every stored word in its shown form; the set makes the order in which forEachWord
    // visits them irrelevant.
    static std::set<std::string> words(const BogPoint& d) {
        std::set<std::string> out;
        Random r(3);
        char ext[32];
        d.forEachWord([&](const char* c) {
            d.language().toExternal(c, ext);
            out.insert(ext);
            return true;
        }, r);
        return out;
    }

    fs::path dir_;
    Language language;
    ScriptedHost host;
    Random random{42};
};

using Set = std::set<std::string>;
std::string cp(const char* utf8) { return Cp1252::fromUtf8(utf8); }

// Every character bit goes to an odd position and every filler bit to an even one, so 0xFF fills
// 0xAAAA and filler 0xFFFF fills 0x5555; the order is scrambled, as 0x04 lands on bit 13 and 0x40
// on bit 5.
TEST(DicCharTest, GroupsCarryTheCharacterInTheOddBits) {
    EXPECT_EQ(encodeDicChar('A', 0), 0x0022);
    EXPECT_EQ(encodeDicChar(0, 0), 0x0000);
    EXPECT_EQ(encodeDicChar(0, 0xFFFF), 0x5555);
    EXPECT_EQ(encodeDicChar(0xFF, 0), 0xAAAA);
    EXPECT_EQ(encodeDicChar(0x04, 0), 1 << 13);
    EXPECT_EQ(encodeDicChar(0x40, 0), 1 << 5);
    Random r(9);
    // Whatever filler is mixed in, decoding gives back each of the 256 characters.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(decodeDicChar(encodeDicChar(static_cast<unsigned char>(c), static_cast<std::uint16_t>(r.next()))), c);
}

// Words a language cannot hold are refused with reports at addWord, so the host is cleared before
// the save and only the load's messages are checked.
TEST_F(WordFilesTest, DictionaryRoundTripUnderTheSameLanguage) {
    for (int lang : {9, 0, 5, 2}) {
        SCOPED_TRACE(lang);
        language.setLanguage(lang, host);
        BogPoint d(20000, language, host);
        for (const char* w : {"casa", "Ñandú", "blåbær", "straße", "þorn", "zz", "abcdefghijklmnopqrstuvwxy"})
            d.addWord(cp(w));
        host.clear();
        ASSERT_GT(d.wordCount(), 2);
        ASSERT_TRUE(saveDicFile(d, path("a.dic"), random));
        BogPoint back(20000, language, host);
        ASSERT_TRUE(loadWordFile(back, path("a.dic")));
        EXPECT_EQ(words(back), words(d));
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(WordFilesTest, SavedFileHasTheMarkerAndRandomFiller) {
    language.setLanguage(9, host);
    BogPoint d(20000, language, host);
    d.addWord("AB");
    ASSERT_TRUE(saveDicFile(d, path("one.dic"), random));
    std::string bytes;
    ASSERT_TRUE(TextFile::read(path("one.dic"), bytes));
    // One word of two letters: the marker plus three two-byte groups (A, B and the closing zero)
    // gives 7 bytes.
    ASSERT_EQ(bytes.size(), 7u);
    EXPECT_EQ(bytes[0], '=');
    auto group = [&](int i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[1 + 2 * i]) |
                                          static_cast<unsigned char>(bytes[2 + 2 * i]) << 8);
    };
    // Masking with 0xAAAA drops the filler bits, leaving the character as it is encoded with
    // filler 0.
    EXPECT_EQ(group(0) & 0xAAAA, encodeDicChar('A', 0));
    EXPECT_EQ(group(1) & 0xAAAA, encodeDicChar('B', 0));
    EXPECT_EQ(group(2) & 0xAAAA, 0);
    std::string again;
    ASSERT_TRUE(saveDicFile(d, path("two.dic"), random));
    ASSERT_TRUE(TextFile::read(path("two.dic"), again));
    EXPECT_NE(again, bytes);  // the filler differs from write to write
}

TEST_F(WordFilesTest, MarkerOnlyAndEmptyFiles) {
    BogPoint d(20000, language, host);
    // A bare marker is a sound empty dictionary and an empty file is an empty list: both load and
    // add nothing.
    EXPECT_TRUE(loadWordFile(d, write("m.dic", "=")));
    EXPECT_TRUE(loadWordFile(d, write("e.txt", "")));
    EXPECT_EQ(d.wordCount(), 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WordFilesTest, MissingFileReportsWithThePath) {
    BogPoint d(20000, language, host);
    EXPECT_FALSE(loadWordFile(d, path("nothing.txt")));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "Error en la abertura del archivo del diccionario");
    EXPECT_EQ(host.reports()[0].caption, path("nothing.txt"));
    EXPECT_FALSE(saveDicFile(d, dir_.string(), random));  // a directory cannot be written
    EXPECT_EQ(host.reports().back().text, "Error en la abertura del archivo del diccionario de guardar");
}

// The same list in every encoding a Linux or Windows editor leaves behind.
TEST_F(WordFilesTest, WordListsInWindows1252AndUtf8) {
    language.setLanguage(9, host);
    // Mixes \n and \r\n endings; the one-letter x is expected to be dropped, DOS PALABRAS to give
    // only DOS because a blank ends a word, and Árbol to lose its accent.
    const std::string utf8 = "casa\n\xC3\x81rbol\r\nx\nDOS PALABRAS\n\xC3\xB1" "and\xC3\xBA\n";
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"cp1252.txt", Cp1252::fromUtf8(utf8)},
        {"utf8.txt", utf8},
        {"bom.txt", "\xEF\xBB\xBF" + utf8},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        BogPoint d(20000, language, host);
        EXPECT_TRUE(loadWordFile(d, write(f.name, f.bytes)));
        EXPECT_EQ(words(d), (Set{"CASA", "ARBOL", "DOS", "\xD1" "ANDU"}));
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(WordFilesTest, FirstByteDecidesTheKindOfFile) {
    BogPoint d(20000, language, host);
    // A file whose first byte is a digit or a blank loads without error but adds no word, whatever
    // its later lines hold.
    EXPECT_TRUE(loadWordFile(d, write("digits.txt", "1\ncasa\n")));
    EXPECT_TRUE(loadWordFile(d, write("blank.txt", " casa\nmesa\n")));
    EXPECT_EQ(d.wordCount(), 0);
    // The name does not decide: a .dic holding text is read as a list, and a .txt starting with =
    // is read as a dictionary.
    EXPECT_TRUE(loadWordFile(d, write("list.dic", "sol\n")));
    EXPECT_EQ(words(d), Set{"SOL"});
    std::string dic = "=";
    for (char c : std::string("MAR")) {
        auto g = encodeDicChar(static_cast<unsigned char>(c), 0);
        dic += static_cast<char>(g & 0xFF);
        dic += static_cast<char>(g >> 8);
    }
    dic += std::string(2, '\0');
    EXPECT_TRUE(loadWordFile(d, write("words.txt", dic)));
    EXPECT_EQ(words(d), (Set{"SOL", "MAR"}));
}

// Builds a dictionary file with a fixed filler of 0x1234, each word followed by its closing zero
// character.
std::string dicOf(std::initializer_list<std::string> ws) {
    std::string out = "=";
    for (const auto& w : ws) {
        for (char c : w + std::string(1, '\0')) {
            auto g = encodeDicChar(static_cast<unsigned char>(c), 0x1234);
            out += static_cast<char>(g & 0xFF);
            out += static_cast<char>(g >> 8);
        }
    }
    return out;
}

TEST_F(WordFilesTest, CutOffAndOverlongDictionaryWords) {
    BogPoint d(20000, language, host);
    // The 300-letter word is expected to be skipped quietly without stopping the words after it.
    std::string bytes = dicOf({"UNO", std::string(300, 'Q'), "DOS", "TRES"});
    bytes.resize(bytes.size() - 3);  // TRES loses its end group and half a group
    EXPECT_TRUE(loadWordFile(d, write("cut.dic", bytes)));
    // A cut-off last word is dropped, and the load still succeeds with no report.
    EXPECT_EQ(words(d), (Set{"UNO", "DOS"}));
    EXPECT_TRUE(host.messages.empty());
}

// The source of an edit is checked before it is used: a cut-off dictionary
// file is damaged (whatever the edit), and a file that gives no word at all is
// named with the reason when words are required. A sound file has no problem.
TEST_F(WordFilesTest, ProblemsOfAnEditsSourceAreNamed) {
    const std::string whole = dicOf({"UNO", "DOS"});
    struct Case {
        std::string bytes;
        bool wordsRequired;
        std::string problem;  // the start of the answer; empty: none
    };
    // A file one byte short ends in half a group; two bytes short ends in whole groups but leaves
    // DOS without its closing zero, hence the two different messages.
    const Case cases[] = {
        {whole, true, ""},
        {whole.substr(0, whole.size() - 1), false, "is a damaged dictionary file: it is cut off ("},
        {whole.substr(0, whole.size() - 2), false, "is a damaged dictionary file: it is cut off in the middle"},
        {"=", true, ""},  // an empty dictionary is a sound one
        {"=\x01", false, "is a damaged dictionary file: it is cut off (2 bytes"},
        {"casa\nmesa\n", true, ""},
        {"", false, ""},
        {"", true, "is empty"},
        {"\xEF\xBB\xBF", true, "holds only a byte-order mark"},
        {std::string("\xFF\xFE" "c\0a\0s\0a\0\n\0", 12), true, "is UTF-16 text"},
        {std::string("\xFE\xFF" "\0c\0a", 6), true, "is UTF-16 text"},
        {std::string("\xFF\xFE\0\0c\0\0\0", 8), true, "is UTF-32 text"},
        {std::string("c\0a\0s\0a\0", 8), true, "holds zero bytes"},
        {"12345\n", true, "holds no word that can be read"},
    };
    for (const Case& c : cases) {
        const std::string problem = wordFileProblem(language, c.bytes, c.wordsRequired);
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << testing::PrintToString(c.bytes);
        else
            EXPECT_TRUE(problem.starts_with(c.problem)) << problem << " for " << testing::PrintToString(c.bytes);
        // The check of a file answers the same (for a dictionary file it reads
        // only the file's length and end).
        EXPECT_EQ(checkWordFile(language, write("source.bin", c.bytes), c.wordsRequired), problem)
            << testing::PrintToString(c.bytes);
    }
    // A path that cannot be opened gets the system's reason after "cannot be read".
    EXPECT_EQ(checkWordFile(language, path("missing.txt"), true), "cannot be read: No such file or directory");
    EXPECT_EQ(checkWordFile(language, dir_.string(), true), "cannot be read: is a directory, not a regular file");
}

TEST_F(WordFilesTest, LongLinesAreReadInPiecesOf98Bytes) {
    BogPoint d(20000, language, host);
    // SOL follows 98 bytes on the same line yet is stored, so the 98-byte piece ends a word there;
    // neither run of 98 letters is stored.
    std::string line = std::string(98, 'Z') + "sol\r\n" + std::string(98, 'Y') + "\nmar\n";
    EXPECT_TRUE(loadWordFile(d, write("long.txt", line)));
    EXPECT_EQ(words(d), (Set{"SOL", "MAR"}));
}

TEST_F(WordFilesTest, DanishDictionaryReadUnderSpanishDropsTheNordicLetters) {
    BogPoint danish(20000, language, host);
    // Saved under the fixture's starting language 0, whose letters include å, æ and ø.
    for (const char* w : {"blåbær", "sø", "hus", "kat", "æble", "hest", "ål"}) danish.addWord(cp(w));
    ASSERT_TRUE(saveDicFile(danish, path("da.dic"), random));
    ASSERT_TRUE(host.messages.empty());
    language.setLanguage(9, host);
    BogPoint spanish(20000, language, host);
    EXPECT_TRUE(loadWordFile(spanish, path("da.dic")));
    EXPECT_EQ(words(spanish), (Set{"HUS", "KAT", "HEST"}));
    std::multiset<std::string> reported;
    for (const auto& m : host.reports()) {
        EXPECT_EQ(m.caption, "El idioma y el juego de dibujos no vienen bien");
        reported.insert(m.text);
    }
    // Each refused word is reported once, its text starting at the first letter Spanish lacks.
    EXPECT_EQ(reported, (std::multiset<std::string>{"ÅBÆR", "Ø", "ÆBLE", "ÅL"}));

    // A quiet load counts them instead.
    host.clear();
    BogPoint quiet(20000, language, host);
    LoadSummary s;
    s.quiet = true;
    EXPECT_TRUE(loadWordFile(quiet, path("da.dic"), &s));
    EXPECT_TRUE(host.messages.empty());
    // words counts every word read, stored counts those kept and unknown counts those refused, so
    // 7 = 3 + 4 here.
    EXPECT_EQ(s.words, 7);
    EXPECT_EQ(s.stored, 3);
    EXPECT_EQ(s.unknown, 4);
    EXPECT_EQ(words(quiet), (Set{"HUS", "KAT", "HEST"}));
}

TEST_F(WordFilesTest, FilterKeepsTheSpellingOfTheList) {
    language.setLanguage(9, host);
    BogPoint d(20000, language, host);
    for (const char* w : {"CASA", "MESA", "SOL"}) d.addWord(w);
    write("list.txt", "casa\nPerro\nMes\xE1\nx\n");
    // The output keeps each matched word as the list spells it, lowercase and accents included;
    // Perro matches nothing in d, and Mesá matches MESA because Spanish folds the accent.
    EXPECT_TRUE(filterWordFile(d, path("list.txt"), path("out.dic"), random));
    std::string bytes;
    ASSERT_TRUE(TextFile::read(path("out.dic"), bytes));
    std::string decoded;
    // Reads each two-byte group after the marker and shows a closing zero as |.
    for (std::size_t i = 1; i + 1 < bytes.size(); i += 2) {
        char c = static_cast<char>(decodeDicChar(static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8)));
        decoded += c ? c : '|';
    }
    EXPECT_EQ(decoded, "casa|Mes\xE1|");  // x is 1 byte long: never handed on
    BogPoint joined(BogPoint::kRuleFileSize, language, host);
    loadWordFile(joined, path("out.dic"));
    EXPECT_EQ(words(joined), (Set{"CASA", "MESA"}));
    // Each failure names the file at fault as its caption: the unreadable list, or the output that
    // cannot be written.
    EXPECT_FALSE(filterWordFile(d, path("none.txt"), path("out2.dic"), random));
    EXPECT_EQ(host.reports().back().caption, path("none.txt"));
    EXPECT_FALSE(filterWordFile(d, path("list.txt"), dir_.string(), random));  // cannot write a directory
    EXPECT_EQ(host.reports().back().caption, dir_.string());  // the file that could not be written
}

// A disk that fills up while writing: the save and the join's filter answer
// false and say so, instead of leaving a cut-off file that looks whole.
TEST_F(WordFilesTest, WriteFailuresAreReported) {
    // /dev/full can be opened but fails every write, which imitates a disk that has filled up.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    BogPoint d(20000, language, host);
    for (const auto& w : {"CASA", "MESA", "SOL"}) d.addWord(w);
    EXPECT_FALSE(saveDicFile(d, "/dev/full", random));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "Error en la abertura del archivo del diccionario de guardar");
    EXPECT_EQ(host.reports()[0].caption, "/dev/full");
    write("list.txt", "casa\nmesa\n");
    EXPECT_FALSE(filterWordFile(d, path("list.txt"), "/dev/full", random));
    EXPECT_EQ(host.reports().size(), 2u);
}

TEST_F(WordFilesTest, SubtractRemovesTheListsWords) {
    BogPoint d(20000, language, host);
    for (const char* w : {"CASA", "MESA", "SOL", "MAR"}) d.addWord(w);
    write("minus.txt", "mesa\nsol\nluna\n");
    // Words of the list that d lacks, such as luna, are ignored without a report.
    subtractWordFile(d, path("minus.txt"));
    EXPECT_EQ(words(d), (Set{"CASA", "MAR"}));
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace bv
