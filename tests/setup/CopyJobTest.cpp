// The copy job over a small medium into a temporary prefix.
#include "SetupFixture.h"

#include "platform/IniProfile.h"

#include "platform/RegistryStore.h"
#include "setup/SetupTexts.h"

#include <algorithm>

using namespace bv::setup;
using namespace setuptest;
using bv::RegistryRoot;

namespace {

// Adds two helpers to the fixture. Tests that need another prompter or language build their own
// CopyJob instead of calling runJob.
class CopyJobTest : public SetupFixture {
protected:
    // Runs one job with the fixture's environment and its recording prompter `ui`, so the test can
    // read the messages, questions and progress positions afterwards. The default language is
    // Spanish, and the expected texts below quote Spanish.
    bool runJob(const InstallChoices& c, int lang = kSpanish) {
        CopyJob job(c, lang, env, ui);
        return job.run();
    }
    std::optional<std::string> reg(RegistryRoot r, const std::string& key, const std::string& name = {}) {
        bv::RegistryStore s(env.registryPath);
        return s.value(r, key, name);
    }
};

// A Brisvane-only install into an empty prefix. It checks the copied files, the settings file, the
// registry values, the font, the uninstall log, the menu entries and the last progress position
// together.
TEST_F(CopyJobTest, BrisvaneAloneInSpanishLeavesWhatTheProgramReads) {
    auto c = brisvaneOnly();
    ASSERT_TRUE(runJob(c));
    EXPECT_TRUE(ui.messages.empty());
    // No message and no question is shown, because no earlier installation exists.
    EXPECT_TRUE(ui.questions.empty());  // nothing installed before: no question
    const std::string r = root();
    // Every file listed here must be a regular file under the install root. `<< f` names the
    // missing one.
    for (const char* f : {"UnInst.exe", "Brisvane/brisvane", "Brisvane/brisvane-cli", "Brisvane/W5E.ini",
                          "Brisvane/Model1.skb", "Brisvane/default.par", "Brisvane/Skabelon/Model1.skb",
                          "Brisvane/Walk/Model1.ktd", "Magasin/leeme.txt", "share/brisvane/help/index.html",
                          "Dic/sp341mil.dic", "Dic/sp160mil.dic"})
        EXPECT_TRUE(fs::is_regular_file(r + f)) << f;
    // Only the chosen language's dictionaries are copied, and the other two programs get no
    // folders.
    EXPECT_FALSE(fs::exists(r + "Dic/Lille.dic"));
    EXPECT_FALSE(fs::exists(r + "Quenby"));
    EXPECT_FALSE(fs::exists(r + "Plavetta"));

    // `src` keeps a trailing slash. The ini's CDRom line (46) and the Install Path value (56)
    // carry that slash, but the ClassesRoot CDRom value (55) is the medium path without it.
    const std::string src = medium.string() + "/";
    // Compares the whole file line by line: the section header, one empty line, then six path
    // settings in this order.
    EXPECT_EQ(readLines(r + "Brisvane/W5E.ini"),
              (std::vector<std::string>{"[Opsat]", "", "Gemmested=" + r + "Magasin",
                                        "Skabelon=" + r + "Brisvane/Skabelon", "CDRom=" + src,
                                        "Dictionary=" + r + "Dic", "ModelOgVej=" + r + "Brisvane/Walk",
                                        "Parametre=" + r + "Brisvane/Walk"}));
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"), r + "Dic");
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "W5.Application\\Skabelon"), r + "Brisvane/Skabelon");
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "W5.Application\\ModelOgVej"), r + "Brisvane/Walk");
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "W5.Application\\Gemmested"), r + "Magasin");
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "W5.Application\\CDRom"), medium.string());
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\CDROM\\Install", "Path"), src);
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\CDROM\\Install", "VersionDate"), "2003-01-05");
    // InstalledTo is the install root, ending in a separator. FolderLocation is the menu group
    // folder under programsDir.
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\Quenby\\UnInstallInfo", "InstalledTo"), r);
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\Quenby\\UnInstallInfo", "FolderLocation"),
              env.programsDir + "Crucigrama/");
    // With Quenby not chosen, no main-language value is written at all.
    EXPECT_FALSE(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\Quenby\\Language", "MainLanguage"));
    // The uninstall entry carries the Spanish display name, and its command is UnInst.exe in the
    // install root.
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil",
                  "DisplayName"),
              "Programas de Crucigramas");
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil",
                  "UninstallString"),
              r + "UnInst.exe");
    // The font is registered under its display name, and a font file lands in env.fontsDir.
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts",
                  "Technical (TrueType)"),
              "techncln.ttf");
    EXPECT_TRUE(fs::is_regular_file(env.fontsDir + "techncli.ttf"));

    // Every copied file, and only those, is in the log.
    auto log = readLines(r + "UnInst.inf");
    // The log holds generated files such as W5E.ini as well as plain copies.
    EXPECT_NE(std::find(log.begin(), log.end(), r + "Brisvane/W5E.ini"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), r + "Magasin/leeme.txt"), log.end());
    // The font copied into the shared fonts folder is not listed in the log.
    EXPECT_EQ(std::find(log.begin(), log.end(), env.fontsDir + "techncln.ttf"), log.end());
    // The log holds no stale entries: every line names a file that exists now.
    for (const auto& l : log) EXPECT_TRUE(fs::is_regular_file(l)) << l;

    // The menu: shortcuts in the group folder, the group's menu and directory entries.
    const std::string group = env.programsDir + "Crucigrama/";
    // The group folder's shortcut starts the installed binary, quoted, from the Brisvane folder.
    const std::string desktop = readFile(group + "Brisvane.desktop");
    EXPECT_NE(desktop.find("Exec=\"" + r + "Brisvane/brisvane\""), std::string::npos);
    EXPECT_NE(desktop.find("Path=" + r + "Brisvane/"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(group + "Ayuda para Brisvane.desktop"));
    // The merged menu file is named after the group, and it refers to the shortcut by a
    // group-prefixed desktop file name.
    const std::string menu = readFile(env.mergedMenusDir + "brisvane-Crucigrama.menu");
    EXPECT_NE(menu.find("<Filename>Crucigrama-Brisvane.desktop</Filename>"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(env.desktopDirectoriesDir + "brisvane-Crucigrama.directory"));
    // A finished job leaves the bar at exactly 100.
    EXPECT_EQ(ui.positions.back(), 100);
}

// A library already installed with a different record count fails the size check before anything
// is copied. The test expects one alert with the source and target paths, and no uninstaller, log
// or program binary.
TEST_F(CopyJobTest, ALibraryOfAnotherSizeStopsTheJobBeforeTheFirstCopy) {
    auto c = brisvaneOnly();
    // 300 bytes hold 2 whole 128-byte records (256 bytes). The comment says the medium's library
    // is one record shorter, so sameSize is false.
    writeFile(root() + "Brisvane/Owl52.dll", std::string(300, 'x'));  // the medium's is one record smaller
    EXPECT_FALSE(runJob(c));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Alerta|" + copyFailureText(kSpanish, medium.string() + "/Owl52.dll",
                                                          root() + "Brisvane/Owl52.dll"));
    EXPECT_FALSE(fs::exists(root() + "UnInst.exe"));
    EXPECT_FALSE(fs::exists(root() + "UnInst.inf"));
    EXPECT_FALSE(fs::exists(root() + "Brisvane/brisvane"));
}

TEST_F(CopyJobTest, ALibraryOfTheSameRecordCountPasses) {
    auto c = brisvaneOnly();
    // These 12 bytes make 0 whole records, the same count as the medium's library, so the job goes
    // on without a message.
    writeFile(root() + "Brisvane/Owl52.dll", "older build\n");  // 0 whole records, as the medium's
    EXPECT_TRUE(runJob(c));
    EXPECT_TRUE(ui.messages.empty());
}

// Far below -1000, so it can never be a real size offset for the 1000-byte medium file.
constexpr int kNotInstalled = -100000;

// One table row: how the installed copy differs from the medium's, whether the question is
// expected, the scripted answer, and whether the medium's content ends up installed.
struct DictionaryCase {
    const char* name;
    int installedExtraBytes;  // added to the medium's size; kNotInstalled: no installed file
    bool asked;
    bool answer;
    bool replaced;
};

// Keeps runJob and the fixture while reading rows from the table.
class DictionaryQuestionTest : public CopyJobTest, public ::testing::WithParamInterface<DictionaryCase> {};

// The medium file is 1000 bytes of 'm' and the installed one is 1000+extra bytes of 'u', so the
// final content shows which copy survived.
TEST_P(DictionaryQuestionTest, ChangedDictionariesAreAskedFor) {
    const auto& k = GetParam();
    const std::string mediumDic = std::string(1000, 'm');
    writeFile(medium / "Dic/sp_20mil.dic", mediumDic);
    const bool present = k.installedExtraBytes != kNotInstalled;
    const std::string installed = present ? std::string(static_cast<size_t>(1000 + k.installedExtraBytes), 'u') : "";
    if (present) writeFile(root() + "Dic/sp_20mil.dic", installed);
    // An answer is queued only when a question is expected. The prompter hands out queued answers
    // in order.
    if (k.asked) ui.answers.push_back(k.answer);
    ASSERT_TRUE(runJob(brisvaneOnly()));
    if (k.asked) {
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0],
                  "Desea sustituir los cambios que Ud. ha debo en el diccionario 'sp_20mil.dic' para el Brisvane?");
    } else {
        EXPECT_TRUE(ui.questions.empty());
    }
    // The medium's bytes mean the file was replaced; the 'u' bytes mean the installed copy was
    // kept.
    EXPECT_EQ(readFile(root() + "Dic/sp_20mil.dic"), k.replaced ? mediumDic : installed);
    // The other dictionaries are copied whatever the answer about this one.
    EXPECT_TRUE(fs::is_regular_file(root() + "Dic/sp341mil.dic"));  // the others are copied either way
}

// Worked numbers, all compared in 128-byte records. 1000 bytes is 7 records. +23 gives 1023 bytes,
// still 7, so no question. +128 gives 1128 bytes, 8 records, so the question is asked. -200 gives
// 800 bytes, 6 records, so it is asked too. A missing file is copied without asking.
INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryQuestionTest,
    ::testing::Values(DictionaryCase{"notInstalled", kNotInstalled, false, false, true},
                      DictionaryCase{"sameSize", 0, false, false, true},
                      DictionaryCase{"lessThanOneRecordLonger", 23, false, false, true},
                      DictionaryCase{"oneRecordLonger", 128, true, true, true},
                      DictionaryCase{"oneRecordLongerKept", 128, true, false, false},
                      DictionaryCase{"shorterKept", -200, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A compact Brisvane leaves the dictionaries on the medium. Nothing is copied to Dic, so even a
// 5000-byte installed file raises no question. The registry and the ini both name medium/Dic,
// without a trailing slash.
TEST_F(CopyJobTest, CompactBrisvaneAsksNothingAndPointsAtTheMediumsDictionaries) {
    auto c = brisvaneOnly();
    c.brisvaneCompact = true;
    writeFile(root() + "Dic/sp_20mil.dic", std::string(5000, 'u'));  // would be asked about otherwise
    ASSERT_TRUE(runJob(c));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(fs::exists(root() + "Dic/sp341mil.dic"));
    EXPECT_EQ(reg(RegistryRoot::ClassesRoot, "W5.Application\\Dictionary"), medium.string() + "/Dic");
    auto ini = readLines(root() + "Brisvane/W5E.ini");
    // The settings file names the same folder, so the program started from its folder finds them.
    EXPECT_NE(std::find(ini.begin(), ini.end(), "Dictionary=" + medium.string() + "/Dic"), ini.end());
}

// A second full run appends to UnInst.inf rather than rewriting it. The second prompter has no
// queued answers, and the run must still succeed after the first run copied the dictionaries.
TEST_F(CopyJobTest, ASecondInstallationAppendsToTheLog) {
    ASSERT_TRUE(runJob(brisvaneOnly()));
    auto first = readLines(root() + "UnInst.inf");
    ASSERT_FALSE(first.empty());
    RecordingPrompter again;
    CopyJob job(brisvaneOnly(), kSpanish, env, again);
    ASSERT_TRUE(job.run());
    auto both = readLines(root() + "UnInst.inf");
    // The log is exactly twice as long, and its first and second halves each equal the first run's
    // log.
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin()));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin() + static_cast<long>(first.size())));
}

// Runs all eight combinations of four languages and Typical/Compact into separate roots. In each
// run the progress positions never fall and never pass 100.
TEST_F(CopyJobTest, EveryProgramInEveryLanguageAndTheBarNeverPassesHundred) {
    for (int lang : {kDanish, kGerman, kSpanish, kEnglish}) {
        for (SetupType type : {SetupType::Typical, SetupType::Compact}) {
            InstallChoices c;
            c.brisvaneLanguage = c.plavettaLanguage = c.quenbyHelpLanguage = lang;
            c.chooseBySetupType(type);
            c.plavettaCompact = type == SetupType::Compact;
            // The folder name joins the language and the type's integer value, so each run gets
            // its own root. The store and the menu folders stay shared between runs.
            setDestination(c, (base / ("prefix" + std::to_string(lang) + "-" + std::to_string(static_cast<int>(type)))).string(),
                           "Tornquil");
            c.programsDir = env.programsDir;
            c.groupName = "G" + std::to_string(lang);
            RecordingPrompter p;
            CopyJob job(c, lang, env, p);
            // On failure, the output shows the language and the first alert text, if there was
            // one.
            ASSERT_TRUE(job.run()) << lang << (p.messages.empty() ? "" : p.messages[0]);
            EXPECT_LE(*std::max_element(p.positions.begin(), p.positions.end()), 100);
            EXPECT_TRUE(std::is_sorted(p.positions.begin(), p.positions.end()));
            const std::string r = c.installRoot();
            EXPECT_TRUE(fs::is_regular_file(r + "Plavetta/Plavetta.ini"));
            EXPECT_TRUE(fs::is_regular_file(r + "Quenby/Quenby.exe"));
            // us3.cff is installed only for Typical in English.
            EXPECT_EQ(fs::exists(r + "Quenby/us3.cff"), type == SetupType::Typical && lang == kEnglish);
            // The last line of Plavetta.ini is the Pix setting. Compact points at the medium's
            // bmps folder. Typical points at the installed pictures folder, named Billeder in
            // Danish and Bmps otherwise.
            auto pix = readLines(r + "Plavetta/Plavetta.ini").back();
            if (type == SetupType::Compact)
                EXPECT_EQ(pix, "Pix=" + medium.string() + "/bmps");
            else
                EXPECT_EQ(pix, "Pix=" + r + (lang == kDanish ? "Billeder" : "Bmps"));
        }
    }
    // Read once after the loop, so this is the value left after all eight runs wrote to the one
    // store.
    bv::RegistryStore s(env.registryPath);
    EXPECT_EQ(s.value(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\Quenby\\Dictionary", "DictionaryNo"), "4");
}

// With an empty group name, the shortcuts go straight into programsDir. No merged-menu folder is
// created, and FolderLocation is programsDir itself.
TEST_F(CopyJobTest, AnEmptyGroupPutsTheShortcutsIntoTheMenuFolderItself) {
    auto c = brisvaneOnly();
    c.groupName = "";
    ASSERT_TRUE(runJob(c));
    EXPECT_TRUE(fs::is_regular_file(env.programsDir + "Brisvane.desktop"));
    EXPECT_FALSE(fs::exists(env.mergedMenusDir));
    EXPECT_EQ(reg(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\Quenby\\UnInstallInfo", "FolderLocation"),
              env.programsDir);
}

// With one medium file removed, the job stops at that file and shows one alert naming it. The
// files copied so far stay, and the log ends with Model2.ktd, the file copied just before.
TEST_F(CopyJobTest, AFileMissingFromTheMediumStopsWithTheMessageAndKeepsWhatWasCopied) {
    fs::remove(medium / "Model3.ktd");
    auto c = brisvaneOnly();
    EXPECT_FALSE(runJob(c));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Alerta|" + copyFailureText(kSpanish, medium.string() + "/Model3.ktd",
                                                          root() + "Brisvane/Model3.ktd"));
    auto log = readLines(root() + "UnInst.inf");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), root() + "Brisvane/Model2.ktd");
    EXPECT_FALSE(fs::exists(root() + "Brisvane/Model3.ktd"));
    // No temporary copy is left behind.
    for (const auto& e : fs::directory_iterator(root() + "Brisvane"))
        EXPECT_EQ(e.path().string().find(".setup-part"), std::string::npos) << e.path();
}

// An existing target is overwritten completely, while an existing font file is not touched.
TEST_F(CopyJobTest, InstalledFilesAreReplacedWholeAndExistingFontsKept) {
    writeFile(env.fontsDir + "techncln.ttf", "the user's own font");
    auto c = brisvaneOnly();
    writeFile(root() + "Brisvane/verbs.txt", "an older list that is much longer than the new one\n");
    ASSERT_TRUE(runJob(c));
    EXPECT_EQ(readFile(root() + "Brisvane/verbs.txt"), "medium file verbs.txt\n");
    EXPECT_EQ(readFile(env.fontsDir + "techncln.ttf"), "the user's own font");
}

// A German Brisvane-only run. Each installed dictionary is 512 bytes, which is 4 records. The
// medium's files hold one short line each, 0 records, so both dictionaries raise a question.
TEST_F(CopyJobTest, GermanQuestionsCarryOnlyTheirOwnText) {
    InstallChoices c;
    c.chooseBrisvaneOnly(kGerman);
    setDestination(c, (base / "prefix").string(), "Tornquil");
    c.programsDir = env.programsDir;
    writeFile(root() + "Dic/Mini.dic", std::string(512, 'u'));
    writeFile(root() + "Dic/Grosse.dic", std::string(512, 'u'));
    // Answers go out in question order: yes to the first, no to the second.
    ui.answers = {true, false};
    ASSERT_TRUE(runJob(c, kGerman));
    // Grosse.dic is asked about before Mini.dic, so the "yes" replaces Grosse and the "no" keeps
    // Mini.
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>{
                  "Möchten Sie die Änderungen für das Wörterbuch 'Grosse.dic' für den Generator überschreiben?",
                  "Möchten Sie die Änderungen für das Wörterbuch 'Mini.dic' für den Generator überschreiben?"}));
    EXPECT_EQ(readFile(root() + "Dic/Grosse.dic"), "medium file Dic/Grosse.dic\n");
    EXPECT_EQ(readFile(root() + "Dic/Mini.dic"), std::string(512, 'u'));
    // The German run also writes its own settings file, w5de.ini.
    EXPECT_TRUE(fs::is_regular_file(root() + "Brisvane/w5de.ini"));
}

// Every language leaves what the program reads: its settings lines in
// W5E.ini (beside the language's own settings file), and rule files that name
// a dictionary of the language, which is the one the installation copies.
TEST_F(CopyJobTest, EveryLanguageLeavesSettingsAndRuleFilesTheProgramCanUse) {
    // The expected result for each language: its own settings file, its models folder, its fullest
    // dictionary, and the Sprog value that rewritten rule files must carry.
    struct Case {
        int language;
        const char* ownSettings;
        const char* models;
        const char* dictionary;
        int alphabet;
    };
    const Case cases[] = {{kDanish, "w5dk.ini", "Model", "2af9.dic", 0},
                          {kGerman, "w5de.ini", "Skabelon", "Grosse.dic", 2},
                          {kSpanish, "W5E.ini", "Skabelon", "sp341mil.dic", 9},
                          {kEnglish, "w5us.ini", "Skabelon", "109word.dic", 10}};
    for (const auto& k : cases) {
        // Each language starts from an empty prefix, so no file from the previous language can
        // satisfy the checks.
        fs::remove_all(base / "prefix");
        // The language's fullest dictionary (German's is not its first).
        writeFile(medium / "Dic" / k.dictionary, std::string(4096, 'w'));
        // The medium's rule files name the Spanish dictionary; one names one of
        // every language's, and one names none.
        for (const char* f : {"Model1.skb", "Skabelon/model1.skb", "Model/model1.skb"}) {
            writeFile(medium / f, "[Skabelon]\nModel=model1.ktd\nTrie=sp341mil.dic\nVej=model1.vej\nSprog=9\n");
        }
        writeFile(medium / "Model2.skb", std::string("[Skabelon]\nTrie=") + k.dictionary + "\nSprog=" +
                                             std::to_string(k.alphabet) + "\n");
        writeFile(medium / "Model3.skb", "[Skabelon]\nModel=model3.ktd\n");
        auto c = brisvaneOnly();
        c.brisvaneLanguage = k.language;
        CopyJob job(c, k.language, env, ui);
        ASSERT_TRUE(job.run()) << k.language;
        const std::string b = root() + "Brisvane/";
        // W5E.ini and the language's own file must both start their paths at the install root. The
        // last line, Parametre, ends in "Vej" for Danish and "Walk" otherwise.
        for (const std::string& f : {b + "W5E.ini", b + k.ownSettings}) {
            const auto lines = readLines(f);
            ASSERT_GE(lines.size(), 3u) << f;
            // rfind with position 0 returns 0 only when the line starts with that prefix.
            EXPECT_EQ(lines[2].rfind("Gemmested=" + root(), 0), 0u) << f;
            EXPECT_EQ(lines.back(), "Parametre=" + b + (k.language == kDanish ? "Vej" : "Walk")) << f;
        }
        // Rule files that named the Spanish dictionary are rewritten with the language's
        // dictionary and Sprog, keep their Model key, and name a dictionary that was actually
        // installed.
        for (const std::string& f : {b + "Model1.skb", b + k.models + "/model1.skb"}) {
            bv::IniProfile rules(f);
            EXPECT_EQ(rules.getString("Skabelon", "Trie", ""), k.dictionary) << f;
            EXPECT_EQ(rules.getInt("Skabelon", "Sprog", -1), k.alphabet) << f;
            EXPECT_EQ(rules.getString("Skabelon", "Model", ""), "model1.ktd") << f;
            EXPECT_TRUE(fs::is_regular_file(root() + "Dic/" + k.dictionary)) << f;
        }
        EXPECT_EQ(readFile(b + "Model2.skb"),
                  std::string("[Skabelon]\nTrie=") + k.dictionary + "\nSprog=" + std::to_string(k.alphabet) + "\n")
            << "a rule file naming the language's dictionary is left as it is";
        EXPECT_EQ(readFile(b + "Model3.skb"), "[Skabelon]\nModel=model3.ktd\n") << "no dictionary, nothing to fit";
    }
}

// sameSize compares whole 128-byte records, that is, each size divided by 128. 1000 and 1023 are
// both 7 records, but 1024 is 8. 127 is 0 records while 128 is 1. A missing file on either side
// counts as the same size.
TEST(SameSizeTest, WholeRecordsOfHundredTwentyEightBytes) {
    // The process id keeps parallel test processes out of each other's folder.
    auto dir = fs::temp_directory_path() / ("bv-samesize-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each call rewrites the file, so "a" and "b" take the new sizes for each case.
    auto make = [&](const char* n, size_t size) {
        writeFile(dir / n, std::string(size, 'x'));
        return (dir / n).string();
    };
    const struct {
        size_t a, b;
        bool same;
    } cases[] = {{0, 127, true}, {128, 255, true}, {127, 128, false}, {1000, 1023, true}, {1000, 1024, false}};
    for (const auto& k : cases) EXPECT_EQ(sameSize(make("a", k.a), make("b", k.b)), k.same) << k.a << " " << k.b;
    EXPECT_TRUE(sameSize(make("a", 5000), (dir / "missing").string()));
    EXPECT_TRUE(sameSize((dir / "missing").string(), make("b", 5000)));
    fs::remove_all(dir);
}

}  // namespace
