// Word scores: scored word lists (good and bad lines, reported by line number
// with nothing lost), the side file beside a dictionary file (round trip, and
// missing, cut off, damaged or another dictionary's), the dictionary commands
// keeping scores, and the headword tiers of the shipped dictionaries.
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "dictionary/WordScores.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Every test gets its own temporary directory and a Spanish language set up before any dictionary
// is made. Each `fresh()` dictionary shares the fixture's language and host, so whatever a load or
// save reports collects in `host`, where the tests count it.
class WordScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name carries the process id and the test's name, so concurrent runs and
        // different tests never share files. Removing it first clears what an interrupted earlier
        // run left behind.
        dir_ = fs::temp_directory_path() / ("bv_scores_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // This must run before `fresh()`, because each `BogPoint` is built on this language and
        // reads its letter table when words are added.
        language.setLanguage(Language::kSpanish, host);
    }
    // The permission case below restores the side file's permissions before the test ends, so this
    // removal can delete everything.
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode writes the bytes as given, so a `\r`, Windows-1252 letters or terminal control
    // bytes reach the file unchanged. The path is returned so a call can go straight into
    // `loadWordFile`.
    std::string write(const std::string& name, std::string_view bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::unique_ptr<BogPoint> fresh() { return std::make_unique<BogPoint>(20000, language, host); }
    // The score of a word typed in external form; nullopt when unscored or not stored.
    static std::optional<int> scoreOf(const BogPoint& d, std::string_view word) {
        // The word is turned into letter codes quietly. Fewer than two codes, as for an unknown
        // letter, gives nullopt, and so does a word that `matchesPattern` does not find among the
        // words of its length. A stored but unscored word also gives nullopt, because `find` has
        // no entry for it.
        char codes[64];
        const int n = d.language().toCodesQuiet(word, codes, sizeof codes);
        if (n < 2 || !d.ordstribe(n).matchesPattern(codes)) return std::nullopt;
        return d.scores().find(std::string_view(codes, static_cast<std::size_t>(n)));
    }
    // Every scored word, external form (Windows-1252) -> score.
    static std::map<std::string, int> allScores(const BogPoint& d) {
        std::map<std::string, int> out;
        // The key is built from exactly `codes.size()` bytes of `ext`, so whatever `toExternal`
        // writes past the word is not part of it.
        char ext[32];
        d.scores().forEach([&](std::string_view codes, int score) {
            d.language().toExternal(codes, ext);
            out[std::string(ext, codes.size())] = score;
        });
        return out;
    }

    fs::path dir_;
    Language language;
    ScriptedHost host;
    Random random{42};
};

// ------------------------------------------------------------ scored lists

struct LineCase {
    const char* name;
    const char* line;           // the second line of a list whose first is "ALFA"
    std::optional<int> score;   // CASA's score afterwards
    const char* problem;        // part of the reported problem; "" for none
};

// The fixture's directory, dictionary and host combined with one `LineCase` per instance.
class ScoredLines : public WordScoresTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ScoredLines, GiveTheScoreOrReportTheLineAndKeepTheWord) {
    const LineCase& c = GetParam();
    auto d = fresh();
    LoadSummary s;
    // With a quiet summary the problems are counted into `scoreProblems` and kept in
    // `scoreMessages`, where the checks below read them; without one they go to the host (see
    // `WithoutASummaryTheProblemsAreShownOnce`).
    s.quiet = true;
    ASSERT_TRUE(loadWordFile(*d, write("l.txt", std::string("ALFA\n") + c.line + "\nZETA;70\n"), &s));
    EXPECT_TRUE(d->hasWord("CASA")) << "the word is stored whatever its score";
    EXPECT_EQ(scoreOf(*d, "CASA"), c.score);
    EXPECT_EQ(scoreOf(*d, "ZETA"), 70) << "the lines after it are read";
    EXPECT_EQ(d->wordCount(), 3);
    // An empty `problem` means the line must be taken without any report.
    if (*c.problem == '\0') {
        EXPECT_EQ(s.scoreProblems, 0);
    } else {
        ASSERT_EQ(s.scoreProblems, 1);
        EXPECT_NE(s.scoreMessages[0].find("line 2: "), std::string::npos) << s.scoreMessages[0];
        EXPECT_NE(s.scoreMessages[0].find(c.problem), std::string::npos) << s.scoreMessages[0];
    }
}

// From the cases, the accepted range is 0 to 100 inclusive: 101 and 123456 are out of range. A
// minus sign makes "-5" not a whole number rather than out of range. Blanks around the score and a
// trailing `\r` are trimmed ("CASA ; 75 \r" gives 75). Lower case folds to the stored word. A tab
// separates word and score just as `;` does.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScoredLines,
    ::testing::Values(LineCase{"plain", "CASA", std::nullopt, ""}, LineCase{"scored", "CASA;60", 60, ""},
                      LineCase{"lowest", "casa;0", 0, ""}, LineCase{"highest", "Casa;100", 100, ""},
                      LineCase{"blanksAndCr", "CASA ; 75 \r", 75, ""},
                      LineCase{"outOfRange", "CASA;101", std::nullopt, "out of range"},
                      LineCase{"negative", "CASA;-5", std::nullopt, "not a whole number"},
                      LineCase{"fraction", "CASA;5.5", std::nullopt, "not a whole number"},
                      LineCase{"letters", "CASA;high", std::nullopt, "not a whole number"},
                      LineCase{"empty", "CASA;", std::nullopt, "no score given"},
                      // The form of published frequency lists.
                      LineCase{"tab", "CASA\t60", 60, ""}, LineCase{"tabAndCr", "casa\t 7\r", 7, ""},
                      LineCase{"tabCount", "CASA\t123456", std::nullopt, "out of range"},
                      LineCase{"tabWords", "CASA\tnoun", std::nullopt, "not a whole number"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WordScoresTest, AWordScoredTwiceKeepsItsFirstScoreAndTheSecondLineIsReported) {
    auto d = fresh();
    LoadSummary s;
    s.quiet = true;
    ASSERT_TRUE(loadWordFile(*d, write("l.txt", "CASA;60\nPERRO;40\ncasa;70\nPERRO;40\n"), &s));
    EXPECT_EQ(scoreOf(*d, "CASA"), 60);
    EXPECT_EQ(scoreOf(*d, "PERRO"), 40);
    ASSERT_EQ(s.scoreProblems, 1) << "the same score twice is no problem";
    EXPECT_NE(s.scoreMessages[0].find("line 3: "), std::string::npos) << s.scoreMessages[0];
    EXPECT_NE(s.scoreMessages[0].find("on line 1; 60 is kept"), std::string::npos) << s.scoreMessages[0];
}

TEST_F(WordScoresTest, ScoredListsReadInUtf8AndWindows1252) {
    // The same list once in UTF-8 and once in Windows-1252; both must store and score the same
    // words.
    for (const std::string& bytes : {std::string("ÑANDÚ;80\nÁRBOL;20\n"), Cp1252::fromUtf8("ÑANDÚ;80\nÁRBOL;20\n")}) {
        auto d = fresh();
        ASSERT_TRUE(loadWordFile(*d, write("l.txt", bytes)));
        EXPECT_EQ(scoreOf(*d, Cp1252::fromUtf8("ÑANDÚ")), 80);
        EXPECT_EQ(scoreOf(*d, "ARBOL"), 20) << "the letter table folds the accent";
    }
    // Neither encoding may cause a message of any kind.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WordScoresTest, WithoutASummaryTheProblemsAreShownOnce) {
    auto d = fresh();
    ASSERT_TRUE(loadWordFile(*d, write("l.txt", "CASA;x\nPERRO;200\n")));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_NE(host.reports()[0].text.find("line 1: "), std::string::npos);
    EXPECT_NE(host.reports()[0].text.find("line 2: "), std::string::npos);
    EXPECT_EQ(d->wordCount(), 2);
}

// ------------------------------------------------------------ the side file

TEST_F(WordScoresTest, ScoresGoThroughSaveAndLoadBesideTheDictionaryFile) {
    auto d = fresh();
    // GATO;0 checks that the lowest score is kept as a score, unlike PERRO, which stays unscored.
    ASSERT_TRUE(loadWordFile(*d, write("l.txt", Cp1252::fromUtf8("CASA;60\nÑANDÚ;95\nPERRO\nGATO;0\n"))));
    ASSERT_TRUE(saveDicFile(*d, path("a.dic"), random));
    ASSERT_TRUE(fs::exists(path("a.dic.scores")));
    std::string dic;
    ASSERT_TRUE(TextFile::read(path("a.dic"), dic));
    EXPECT_EQ(dic[0], '=') << "the dictionary file keeps its own format";
    // CASA, ÑANDÚ, PERRO and GATO have 4, 5, 5 and 4 letters. Adding one to each gives 22,
    // doubling gives 44, and the leading '=' makes 45 bytes, so no score can be hidden in the
    // dictionary file.
    EXPECT_EQ(dic.size(), 1u + 2u * (5 + 6 + 6 + 5)) << "and holds nothing but the words";

    auto back = fresh();
    // Only `a.dic` is named; the scores come back from `a.dic.scores` beside it.
    ASSERT_TRUE(loadWordFile(*back, path("a.dic")));
    EXPECT_EQ(allScores(*back), allScores(*d));
    EXPECT_EQ(scoreOf(*back, "PERRO"), std::nullopt);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WordScoresTest, ADictionaryWithoutScoresWritesNoSideFileAndRemovesAnOldOne) {
    auto d = fresh();
    d->addWord("CASA");
    // A stale side file stands where the save would put one, to show that a save without scores
    // deletes it.
    write("a.dic.scores", "brisvane word scores 1\nwords 9 check 0\nend 0\n");
    ASSERT_TRUE(saveDicFile(*d, path("a.dic"), random));
    EXPECT_FALSE(fs::exists(path("a.dic.scores")));
    auto back = fresh();
    ASSERT_TRUE(loadWordFile(*back, path("a.dic")));
    EXPECT_TRUE(back->scores().empty());
    EXPECT_TRUE(host.messages.empty()) << "no side file is no problem";
}

struct SideCase {
    const char* name;
    // Turns the side file written for a.dic into the one to read.
    std::string (*change)(const std::string& side, const std::string& otherSide);
    const char* reason;
    // The scores used afterwards (a.dic's are CASA 60 and PERRO 40).
    std::map<std::string, int> scores;
    // Not read at all: held back, so that a save of the dictionary leaves it.
    bool heldBack;
};

class BadSideFiles : public WordScoresTest, public ::testing::WithParamInterface<SideCase> {};

// A damaged line costs that line only; a file that is not read at all is
// reported, and the next save neither replaces nor removes it (its bytes are
// the same afterwards) and writes nothing.
TEST_P(BadSideFiles, CostOnlyWhatIsDamagedAndAreNeverLostBySaving) {
    const SideCase& c = GetParam();
    auto a = fresh();
    // The a dictionary has CASA 60, PERRO 40 and unscored GATO. The b dictionary has different
    // words and scores, so its side file is a real side file that does not belong to a.dic.
    ASSERT_TRUE(loadWordFile(*a, write("a.txt", "CASA;60\nPERRO;40\nGATO\n")));
    ASSERT_TRUE(saveDicFile(*a, path("a.dic"), random));
    auto b = fresh();
    ASSERT_TRUE(loadWordFile(*b, write("b.txt", "CASA;10\nMESA;20\n")));
    ASSERT_TRUE(saveDicFile(*b, path("b.dic"), random));
    std::string side, other;
    ASSERT_TRUE(TextFile::read(path("a.dic.scores"), side));
    ASSERT_TRUE(TextFile::read(path("b.dic.scores"), other));
    // `changed` is kept to compare the side file's bytes after the save.
    const std::string changed = c.change(side, other);
    write("a.dic.scores", changed);

    auto back = fresh();
    ASSERT_TRUE(loadWordFile(*back, path("a.dic")));
    EXPECT_EQ(back->wordCount(), 3) << "the dictionary still reads";
    EXPECT_EQ(allScores(*back), c.scores);
    // Each bad side file is reported exactly once, naming the file and the case's reason.
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_NE(host.reports()[0].text.find(c.reason), std::string::npos) << host.reports()[0].text;
    EXPECT_NE(host.reports()[0].text.find("a.dic.scores"), std::string::npos) << host.reports()[0].text;

    std::string dicBefore, reason;
    ASSERT_TRUE(TextFile::read(path("a.dic"), dicBefore));
    // LORO makes the dictionary differ from the file, so a save has something to write. For a
    // held-back side file it must still write nothing.
    back->addWord("LORO");
    // It starts true so the check below sees `saveDicFile` set it to false.
    bool written = true;
    const bool saved = saveDicFile(*back, path("a.dic"), random, reason, &written);
    std::string dicAfter, sideAfter;
    ASSERT_TRUE(TextFile::read(path("a.dic"), dicAfter));
    ASSERT_TRUE(TextFile::read(path("a.dic.scores"), sideAfter));
    if (c.heldBack) {
        EXPECT_FALSE(saved);
        EXPECT_FALSE(written);
        EXPECT_NE(reason.find("neither replaced nor removed"), std::string::npos) << reason;
        EXPECT_EQ(dicAfter, dicBefore) << "nothing written";
        EXPECT_EQ(sideAfter, changed) << "the side file keeps its bytes";
    } else {
        EXPECT_TRUE(saved) << reason;
        auto again = fresh();
        ASSERT_TRUE(loadWordFile(*again, path("a.dic")));
        EXPECT_EQ(allScores(*again), c.scores) << "written again whole, without the damaged lines";
        // The first load's report is still the only one, so the rewritten side file reads cleanly.
        EXPECT_EQ(host.reports().size(), 1u) << "and read without a word";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSideFiles,
    ::testing::Values(
        SideCase{"cutOff", [](const std::string& s, const std::string&) { return s.substr(0, s.size() - 12); },
                 "is cut off", {{"CASA", 60}}, false},
        SideCase{"endLineOnly", [](const std::string& s, const std::string&) { return s.substr(0, s.rfind("end")); },
                 "is cut off after line 4", {{"CASA", 60}, {"PERRO", 40}}, false},
        SideCase{"empty", [](const std::string&, const std::string&) { return std::string(); }, "is no scores file",
                 {}, true},
        SideCase{"notOurs", [](const std::string&, const std::string&) { return std::string("my notes\n"); },
                 "is no scores file", {}, true},
        SideCase{"anotherDictionarys", [](const std::string&, const std::string& o) { return o; },
                 "another dictionary file", {}, true},
        SideCase{"damagedLine",
                 [](const std::string& s, const std::string&) {
                     // Replacing ";60" with ";6x" damages only CASA's line; PERRO's score is still
                     // used.
                     std::string changed = s;
                     changed.replace(changed.find(";60"), 3, ";6x");
                     return changed;
                 },
                 "line 3 is damaged; its score is not used, the others are", {{"PERRO", 40}}, false},
        SideCase{"damagedAndCutOff",
                 [](const std::string& s, const std::string&) {
                     // Damage and a missing end line together: the cut-off reason is the one
                     // reported, and the damaged CASA line is still dropped.
                     std::string changed = s.substr(0, s.rfind("end"));
                     changed.replace(changed.find(";60"), 3, ";6x");
                     return changed;
                 },
                 "is cut off", {{"PERRO", 40}}, false},
        SideCase{"emptyLineAmongTheWords",
                 [](const std::string& s, const std::string&) {
                     std::string changed = s;
                     const std::size_t third = changed.find('\n', changed.find('\n') + 1) + 1;
                     changed.insert(third, "\n");
                     return changed.replace(changed.find("end 2"), 5, "end 3");
                 },
                 "line 3 is damaged", {{"CASA", 60}, {"PERRO", 40}}, false},
        SideCase{"headerOnly", [](const std::string& s, const std::string&) { return s.substr(0, s.find('\n') + 1); },
                 "another dictionary file", {}, true},
        SideCase{"endCountsTooMany",
                 [](const std::string& s, const std::string&) {
                     // The words are intact but the end line claims three, which is reported as
                     // cut off while both scores are kept.
                     std::string changed = s;
                     return changed.replace(changed.find("end 2"), 5, "end 3");
                 },
                 "is cut off: its end line counts 3", {{"CASA", 60}, {"PERRO", 40}}, false},
        SideCase{"overlongLine",
                 [](const std::string& s, const std::string&) {
                     std::string changed = s;
                     return changed.insert(changed.find(";60"), std::string(5000, 'A'));
                 },
                 "line 3 is damaged", {{"PERRO", 40}}, false},
        SideCase{"wordsAfterTheEnd", [](const std::string& s, const std::string&) { return s + "LORO;5\n"; },
                 "line 6 is damaged", {{"CASA", 60}, {"PERRO", 40}}, false},
        SideCase{"escapeSequences",
                 [](const std::string& s, const std::string&) {
                     std::string changed = s;
                     return changed.insert(changed.find("PERRO"), "\x1b]0;x\x07\x1b[2J;5\n");
                 },
                 "line 4 is damaged", {{"CASA", 60}, {"PERRO", 40}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A side file that cannot be read at all (a directory or a FIFO in its place,
// no permission) is reported and left as it is by the next save, which then
// writes nothing at all.
TEST_F(WordScoresTest, ASideFileThatCannotBeReadIsReportedAndNeverReplaced) {
    // Each kind makes a side file that the next load cannot read, and names the reason the report
    // must contain.
    struct Kind {
        const char* name;
        void (*make)(const std::string& side);
        const char* reason;
    };
    std::vector<Kind> kinds = {
        {"directory", [](const std::string& side) { fs::create_directory(side); }, "a directory"},
        {"fifo", [](const std::string& side) { ASSERT_EQ(::mkfifo(side.c_str(), 0600), 0); }, "a FIFO"}};
    // The no-permission case is left out when running as root, because root reads a file whatever
    // its permissions.
    if (::geteuid() != 0)
        kinds.push_back({"noPermission",
                         [](const std::string& side) {
                             // The file holds only a header line; with all permissions taken away
                             // it exists but cannot be opened.
                             std::ofstream(side) << "brisvane word scores 1\n";
                             fs::permissions(side, fs::perms::none);
                         },
                         "Permission denied"});
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // The previous kind may have left a directory, which `remove` alone would not delete.
        fs::remove_all(path("a.dic.scores"));
        auto a = fresh();
        ASSERT_TRUE(loadWordFile(*a, write("a.txt", "CASA;60\nPERRO\n")));
        // Each kind starts from a new a.dic and its side file, which are then replaced by the
        // unreadable kind.
        fs::remove(path("a.dic"));
        ASSERT_TRUE(saveDicFile(*a, path("a.dic"), random));
        fs::remove(path("a.dic.scores"));
        k.make(path("a.dic.scores"));
        // Earlier kinds' reports are cleared so that exactly one report can be counted for this
        // kind.
        host.messages.clear();
        auto back = fresh();
        ASSERT_TRUE(loadWordFile(*back, path("a.dic")));
        EXPECT_EQ(back->wordCount(), 2);
        EXPECT_TRUE(back->scores().empty());
        ASSERT_EQ(host.reports().size(), 1u);
        EXPECT_NE(host.reports()[0].text.find(k.reason), std::string::npos) << host.reports()[0].text;
        std::string dicBefore, dicAfter, reason;
        ASSERT_TRUE(TextFile::read(path("a.dic"), dicBefore));
        back->addWord("LORO");
        // Scores or none: neither a new side file nor a removal.
        for (bool scored : {false, true}) {
            if (scored) back->scores().set("LORO", 20);
            bool written = true;
            EXPECT_FALSE(saveDicFile(*back, path("a.dic"), random, reason, &written));
            EXPECT_FALSE(written);
            EXPECT_NE(reason.find("a.dic.scores"), std::string::npos) << reason;
            ASSERT_TRUE(TextFile::read(path("a.dic"), dicAfter));
            EXPECT_EQ(dicAfter, dicBefore);
            // `symlink_status` checks that the entry is still there without opening it, which a
            // FIFO or an unreadable file would not allow.
            EXPECT_TRUE(fs::exists(fs::symlink_status(path("a.dic.scores"))));
        }
        // Saved elsewhere, the dictionary goes with its scores.
        EXPECT_TRUE(saveDicFile(*back, path("b.dic"), random, reason)) << reason;
        // Owner permissions come back so the next kind's `remove_all` and TearDown can delete the
        // file; for a directory or FIFO this changes nothing that matters.
        fs::permissions(path("a.dic.scores"), fs::perms::owner_all, fs::perm_options::add);
    }
}

// The side file cannot be written after the dictionary file was replaced:
// the caller hears that the dictionary file was written, not "nothing".
TEST_F(WordScoresTest, ASideFileThatFailsAfterTheDictionaryFileIsToldApart) {
    auto d = fresh();
    ASSERT_TRUE(loadWordFile(*d, write("a.txt", "CASA;60\nPERRO\n")));
    // The hook lambda captures nothing, so the path it matches is held in a static it can reach.
    static std::string failing;
    failing = path("a.dic.scores");
    // Only the write step of a path containing the side file's path fails, with ENOSPC. The
    // dictionary file's own write goes through.
    TextFile::setFaultHook([](TextFile::Step step, const std::string& p) {
        return step == TextFile::Step::Write && p.find(failing) != std::string::npos ? ENOSPC : 0;
    });
    std::string reason;
    bool written = false;
    const bool saved = saveDicFile(*d, path("a.dic"), random, reason, &written);
    // The hook is cleared at once, so later file operations are not made to fail.
    TextFile::setFaultHook(nullptr);
    EXPECT_FALSE(saved);
    // The dictionary file was replaced before the side file failed, and `written` says so.
    EXPECT_TRUE(written);
    EXPECT_TRUE(fs::exists(path("a.dic")));
    EXPECT_NE(reason.find("a.dic.scores"), std::string::npos) << reason;
    // The message built from the reason must say the dictionary file was written, not that nothing
    // was.
    const std::string told = sideFileFailure(path("a.dic"), reason);
    EXPECT_NE(told.find("was written, but its scores file was not"), std::string::npos) << told;
    EXPECT_EQ(told.find("nothing written"), std::string::npos) << told;
    // Through the Host (the desktop's Save) the same words.
    host.messages.clear();
    TextFile::setFaultHook([](TextFile::Step step, const std::string& p) {
        return step == TextFile::Step::Write && p.find(failing) != std::string::npos ? ENOSPC : 0;
    });
    // Without a reason argument the same failure goes to the host as one report with the same
    // wording.
    EXPECT_FALSE(saveDicFile(*d, path("a.dic"), random));
    TextFile::setFaultHook(nullptr);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_NE(host.reports()[0].text.find("was written, but its scores file was not"), std::string::npos);
}

// A list of which no line gives a word the language can store is refused as
// the source of an edit; a scored list needs a line with a readable score.
TEST_F(WordScoresTest, ListsWithoutAReadableLineAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* words;   // the problem of checkWordFile with words required; "" none
        const char* scored;  // the problem of scoredListProblem; "" none
    };
    // Tab-scored lines pass both checks. Unknown letters fail both, since no word can be read.
    // Unscored words pass the word check but not the scored one. Two bad scores give no scored
    // line. One good line among bad ones is enough for both checks.
    for (const Case& c : {Case{"tabScored", "casa\t12\nperro\t40\n", "", ""},
                          Case{"unknownLetters", "c@sa;12\np#rro\n", "no word that can be read", "no word that can be read"},
                          Case{"unscored", "casa\nperro\n", "", "no line with a word and a score"},
                          Case{"badScores", "casa;x\nperro\t200\n", "", "no line with a word and a score"},
                          Case{"oneGood", "casa;x\nperro\t20\n", "", ""}}) {
        SCOPED_TRACE(c.name);
        const std::string f = write("l.txt", c.bytes);
        // `true` asks for at least one word to be required, as the `words` field describes.
        const std::string words = checkWordFile(language, f, true);
        if (*c.words) EXPECT_NE(words.find(c.words), std::string::npos) << words;
        else EXPECT_EQ(words, "");
        const std::string scored = scoredListProblem(language, f);
        if (*c.scored) EXPECT_NE(scored.find(c.scored), std::string::npos) << scored;
        else EXPECT_EQ(scored, "");
    }
}

// Forms a side file may take that read as the file written: CRLF line ends,
// blank lines after the end line, no line feed after it.
TEST_F(WordScoresTest, SideFilesWithOtherLineEndsReadAsWritten) {
    auto a = fresh();
    ASSERT_TRUE(loadWordFile(*a, write("a.txt", "CASA;60\nPERRO;40\nGATO\n")));
    ASSERT_TRUE(saveDicFile(*a, path("a.dic"), random));
    std::string side;
    ASSERT_TRUE(TextFile::read(path("a.dic.scores"), side));
    std::string crlf;
    // Every line feed gets a carriage return in front of it, making the CRLF form.
    for (char c : side) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // The three forms are: all CRLF; extra blank lines, one of them CRLF, after the end line; and
    // the final line feed dropped.
    for (const std::string& form : {crlf, side + "\n\r\n\n", side.substr(0, side.size() - 1)}) {
        write("a.dic.scores", form);
        auto back = fresh();
        ASSERT_TRUE(loadWordFile(*back, path("a.dic")));
        EXPECT_EQ(allScores(*back), allScores(*a));
    }
    // None of these forms may be reported as damaged.
    EXPECT_TRUE(host.messages.empty());
}

// ------------------------------------------------------------ the commands

TEST_F(WordScoresTest, TheDictionaryCommandsKeepScores) {
    std::unique_ptr<BogPoint> d;
    // CASA 60, PERRO 40, GATO 20, and MESA unscored.
    ASSERT_TRUE(DictionaryCommands::open(d, write("base.txt", "CASA;60\nPERRO;40\nGATO;20\nMESA\n"), language, host));
    // Add: a scored list adds words with their scores and rescores stored ones.
    ASSERT_TRUE(DictionaryCommands::add(*d, write("more.txt", "LORO;90\nGATO;35\n")));
    EXPECT_EQ(scoreOf(*d, "LORO"), 90);
    EXPECT_EQ(scoreOf(*d, "GATO"), 35) << "the list's score wins";
    // Remove and subtract: the score goes with the word.
    DictionaryCommands::deleteWord(*d, "PERRO");
    // After deleting PERRO and subtracting LORO, the scores left are CASA 60 and GATO 35; MESA
    // still has none.
    ASSERT_TRUE(DictionaryCommands::subtract(*d, write("less.txt", "LORO\n")));
    EXPECT_EQ(allScores(*d), (std::map<std::string, int>{{"CASA", 60}, {"GATO", 35}}));
    // A word stored again starts unscored.
    DictionaryCommands::registerWord(*d, "LORO");
    EXPECT_EQ(scoreOf(*d, "LORO"), std::nullopt);
    // Join: the kept words keep their scores; a scored list's own scores win.
    ASSERT_TRUE(DictionaryCommands::join(d, write("keep.txt", "CASA\nGATO;55\nMESA;15\nNADA;99\n"), random,
                                         path("join.dic")));
    EXPECT_EQ(d->wordCount(), 3);
    EXPECT_EQ(allScores(*d), (std::map<std::string, int>{{"CASA", 60}, {"GATO", 55}, {"MESA", 15}}));
    // Save and open again.
    ASSERT_TRUE(DictionaryCommands::save(*d, path("out.dic"), random));
    std::unique_ptr<BogPoint> back;
    // Opening out.dic also reads out.dic.scores.
    ASSERT_TRUE(DictionaryCommands::open(back, path("out.dic"), language, host));
    EXPECT_EQ(allScores(*back), allScores(*d));
    // Adding a dictionary file brings its scores along.
    std::unique_ptr<BogPoint> other;
    ASSERT_TRUE(DictionaryCommands::open(other, write("o.txt", "SOL;77\n"), language, host));
    // Adding a dictionary file reads its side file too, so SOL's 77 joins the three scores from
    // out.dic.
    ASSERT_TRUE(DictionaryCommands::add(*other, path("out.dic")));
    EXPECT_EQ(allScores(*other), (std::map<std::string, int>{{"CASA", 60}, {"GATO", 55}, {"MESA", 15}, {"SOL", 77}}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WordScoresTest, AJoinDoesNotTakeAStaleSideFileOfItsIntermediateFile) {
    std::unique_ptr<BogPoint> d;
    ASSERT_TRUE(DictionaryCommands::open(d, write("base.txt", "CASA;60\nPERRO\n"), language, host));
    // A side file at the join's intermediate path already holds CASA;5. The result keeps CASA at
    // 60, so that file's score is not taken.
    write("join.dic.scores", "brisvane word scores 1\nwords 1 check 0\nCASA;5\nend 1\n");
    ASSERT_TRUE(DictionaryCommands::join(d, write("keep.txt", "CASA\nPERRO\n"), random, path("join.dic")));
    EXPECT_EQ(allScores(*d), (std::map<std::string, int>{{"CASA", 60}}));
    EXPECT_TRUE(host.messages.empty());
}

// ------------------------------------------------------------ headword tiers

TEST_F(WordScoresTest, HeadwordsOfAHunspellDictionaryScoreAboveOtherForms) {
    auto d = fresh();
    ASSERT_TRUE(loadWordFile(*d, write("w.txt", Cp1252::fromUtf8("ARBOL\nARBOLES\nCASA;90\nCASAS\nÑANDÚ\n"))));
    // The first line counts the entries; flags follow a '/', comments a tab.
    const std::string hunspell = write("h.dic", "4\nárbol/S\ncasa/S\nñandú\n\tcomment\n");
    // Two matches ARBOL and ÑANDÚ, the headwords that had no score. CASA keeps its 90, and plural
    // forms without a headword line get the other-form tier.
    EXPECT_EQ(applyHeadwordTiers(*d, hunspell), 2);
    EXPECT_EQ(allScores(*d), (std::map<std::string, int>{{"ARBOL", WordScores::kHeadword},
                                                         {"ARBOLES", WordScores::kOtherForm},
                                                         {"CASA", 90},
                                                         {"CASAS", WordScores::kOtherForm},
                                                         {Cp1252::fromUtf8("ÑANDU"), WordScores::kHeadword}}));
    // A missing file returns -1 and is reported once to the host.
    EXPECT_EQ(applyHeadwordTiers(*d, path("missing.dic")), -1);
    EXPECT_EQ(host.reports().size(), 1u);
}

TEST_F(WordScoresTest, ADictionaryAtAFloorKeepsTheWordsAtOrAboveIt) {
    auto d = fresh();
    ASSERT_TRUE(loadWordFile(*d, write("w.txt", "CASA;60\nPERRO;59\nGATO\nMESA;100\n")));
    // `atLeast` builds a new dictionary and leaves `d` as it is. The floor is inclusive: CASA at
    // 60 stays and PERRO at 59 goes, while unscored GATO counts as `kDefault`.
    auto kept = d->atLeast(60);
    EXPECT_EQ(allScores(*kept), (std::map<std::string, int>{{"CASA", 60}, {"MESA", 100}}));
    EXPECT_EQ(kept->wordCount(), 2);
    // At the default floor all four words stay. One above it drops only GATO, so PERRO's 59 is
    // above the default.
    EXPECT_EQ(d->atLeast(WordScores::kDefault)->wordCount(), 4) << "unscored words count as the default";
    EXPECT_EQ(d->atLeast(WordScores::kDefault + 1)->wordCount(), 3);
}

}  // namespace
}  // namespace bv
