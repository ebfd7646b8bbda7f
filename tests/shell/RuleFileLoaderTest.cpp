/*
 * Tests loading and saving rule files against an installation built in a temporary directory. Each
 * test sets registry keys, settings and data files, then starts an AppState over them. It calls
 * loadRuleFile, saveRuleFile, openRuleFile or locateDataFile and checks the state they fill and
 * the reports the scripted host collected. A missing key falls back to a default file in a
 * directory the registry names, and a directory in the settings wins over the registry one. The
 * fixture closes its registry store while the application starts, so the start reads the file
 * itself, and reopens it afterwards.
 */
#include "shell/RuleFileLoader.h"

#include "TempDir.h"
#include "shell/commands/DictionaryCommands.h"
#include "dictionary/WordFiles.h"
#include "engine/Generator.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"
#include "shell/RunWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>

namespace bv {
namespace {

using test::TempDir;

// One installed world in a temporary directory: data directories, registry,
// settings, and the data files a rule file names.
class RuleFileLoaderTest : public ::testing::Test {
protected:
    // Builds the installed world. Four registry keys point at the model, dictionary, route and
    // output directories. The first three hold the default files a keyless rule file falls back
    // to, with values the tests recognise: a 7 by 5 model, three route stops and procentBrug 42.
    void SetUp() override {
        models = t.mkdir("inst/models");
        dics = t.mkdir("inst/dic");
        routes = t.mkdir("inst/routes");
        out = t.mkdir("out");
        start = t.mkdir("start");
        reg = std::make_unique<RegistryStore>(t / "registry.ini");
        setReg("w5.Application\\Skabelon", models);
        setReg("w5.Application\\Dictionary", dics);
        setReg("w5.Application\\ModelOgVej", routes);
        setReg("w5.Application\\Gemmested", out);
        // The defaults a rule file without keys names, where the installer put them.
        writeModel(models + "/PuslFlad.ktd", 7, 5);
        // Two words with CRLF line ends, the same line format the rule files here use.
        t.write("inst/dic/dksort.dic", "SOL\r\nMAR\r\n");
        writeRoute(routes + "/Puslflad.vej", 3);
        writeParams(routes + "/Default.par", 42);
    }

    // Writes the key's default value (empty value name) under the classes root, where the
    // application finds its installed directories.
    void setReg(const std::string& key, const std::string& value) {
        reg->setValue(RegistryRoot::ClassesRoot, key, "", value);
    }
    // Writes a w by h crossword with one clue cell at (1, 1); tests tell models apart by their
    // width and height.
    void writeModel(const std::string& path, int w, int h) {
        Kpoint d(w, h);
        d.setClue(1, 1, "pista");
        ScriptedHost h2;
        ASSERT_TRUE(d.writeCrosswordFile(path, h2));
    }
    // Writes n stops down column 1 from row 1, each three cells long, then a stop at x = -1 that
    // ends the route. Such a file reads back with stopCount n, as the loads below check.
    void writeRoute(const std::string& path, int stops) {
        Route r;
        for (int i = 0; i < stops; ++i) {
            Vejstop s;
            s.x = 1;
            s.y = i + 1;
            s.len = 3;
            r.append(s);
        }
        Vejstop end;
        end.x = -1;
        r.append(end);
        ASSERT_TRUE(r.writeRoute(path));
    }
    // Changes only procentBrug from the defaults, so that single value shows which parameter file
    // a load read.
    void writeParams(const std::string& path, int procentBrug) {
        FuzzyParametre p;
        p.procentBrug = procentBrug;
        ASSERT_TRUE(p.writeParameters(path));
    }
    // Writes the settings text, then starts the application on the start directory, settings and
    // registry paths. The registry store is reopened afterwards so later setReg and removeKey
    // calls still reach the file. host.clear drops the start's own messages, so each test sees
    // only the reports of its own calls.
    std::unique_ptr<AppState> makeApp(const std::string& settingsText = "[Opsat]\r\n") {
        t.write("W5E.ini", settingsText);
        reg.reset();  // the application reads the registry file itself
        auto app = std::make_unique<AppState>(host, AppState::Paths{start, t / "W5E.ini", t / "registry.ini"});
        reg = std::make_unique<RegistryStore>(t / "registry.ini");
        host.clear();
        return app;
    }

    // Owns the temporary directory; the path strings below all point into it.
    TempDir t;
    std::string models, dics, routes, out, start;
    // Open between application starts; it is null only while makeApp builds an AppState.
    std::unique_ptr<RegistryStore> reg;
    // Shared by every AppState the fixture makes. It collects messages, reports and status texts
    // and hands out the scripted answers and inputs.
    ScriptedHost host;
};

// A rule file that is no rule file is named with what is wrong, before the
// load falls back to the default files, and those are named too.
TEST_F(RuleFileLoaderTest, ANonRuleFileIsNamedBeforeTheDefaultsAreUsed) {
    // Each case gives the file name, its raw bytes, and the problem text ruleFileProblem must
    // return.
    struct Case {
        std::string name, bytes, problem;
    };
    // The explicit lengths keep the embedded zero bytes, which would otherwise end the literals
    // early.
    const Case cases[] = {
        {"none.skb", "[Otro]\r\nModel=x.ktd\r\n", "is no rule file: it has no [Skabelon] section"},
        {"u16.skb", std::string("\xFF\xFE[\0S\0", 6),
         "is no rule file: it has no [Skabelon] section (it is UTF-16 text; rule files are plain text)"},
        {"bin.skb", std::string("\x01\0\x02\x03", 4),
         "is no rule file: it has no [Skabelon] section (it holds zero bytes: it is no text file)"},
    };
    // A fresh application per case keeps the reports of one case out of the next.
    for (const Case& c : cases) {
        const std::string path = t.write(c.name, c.bytes);
        EXPECT_EQ(ruleFileProblem(path), c.problem);
        auto app = makeApp();
        loadRuleFile(*app, host, path);
        ASSERT_FALSE(host.reports().empty()) << c.name;
        // The first report joins the path, the problem and the four default file names, in the
        // order model, dictionary, route, parameters.
        EXPECT_EQ(host.reports()[0].text, path + ": " + c.problem +
                                              "; the default files are used: PuslFlad.ktd, dksort.dic, "
                                              "Puslflad.vej, Default.par");
    }
    // A missing file gives "cannot be read" plus the system's error text. A file with only the
    // section header has no problem, which is given as an empty string.
    EXPECT_EQ(ruleFileProblem(t / "missing.skb"), "cannot be read: No such file or directory");
    EXPECT_EQ(ruleFileProblem(t.write("ok.skb", "[Skabelon]\r\n")), "");
}

// A dictionary full of words the language cannot spell brings its message
// once, with the count and the file, not once per word.
TEST_F(RuleFileLoaderTest, UnknownLettersAreReportedOnceWithTheirCount) {
    // Forty words with digits follow one spellable word; the single report names the first bad
    // word and the total of 40.
    writeModel(t / "m.ktd", 4, 6);
    std::string list = "casa\r\n";
    for (int i = 0; i < 40; ++i) list += "ab" + std::to_string(i) + "\r\n";
    t.write("es.txt", list);
    writeRoute(t / "r.vej", 2);
    writeParams(t / "p.par", 17);
    std::string skb = t.write("a.skb", "[Skabelon]\r\nModel=" + (t / "m.ktd") + "\r\nTrie=" + (t / "es.txt") +
                                           "\r\nVej=" + (t / "r.vej") + "\r\nParametre=" + (t / "p.par") +
                                           "\r\nDestDir=" + out + "\r\nSprog=9\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].caption, "El idioma y el juego de dibujos no vienen bien");
    EXPECT_EQ(host.reports()[0].text,
              "ab0 (la primera de 40 palabras con letras que el idioma 9 no conoce, en " + (t / "es.txt") + ")");
    // The spellable word is still loaded, so bad words do not stop the read of the list.
    EXPECT_TRUE(app->dictionary->hasWord("CASA"));
}

TEST_F(RuleFileLoaderTest, LoadsEverythingTheRuleFileNames) {
    writeModel(t / "m.ktd", 4, 6);
    t.write("es.txt", "casa\r\nperro\r\n");
    writeRoute(t / "r.vej", 2);
    writeParams(t / "p.par", 17);
    std::string skb = t.write("a.skb", "[Skabelon]\r\nModel=" + (t / "m.ktd") + "\r\nTrie=" + (t / "es.txt") +
                                           "\r\nVej=" + (t / "r.vej") + "\r\nParametre=" + (t / "p.par") +
                                           "\r\nDestDir=" + out + "\r\nSprog=9\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    EXPECT_TRUE(host.reports().empty());
    EXPECT_EQ(app->ruleFileName, skb);
    EXPECT_EQ(app->document.width(), 4);
    EXPECT_EQ(app->document.height(), 6);
    EXPECT_TRUE(app->document.isClue(1, 1));
    EXPECT_EQ(app->document.modelFileName(), t / "m.ktd");
    // Sprog sets the language code.
    EXPECT_EQ(app->languageCode(), 9);
    EXPECT_TRUE(app->dictionary->hasWord("PERRO"));
    // Both list words are loaded and are looked up in capitals, as the checks above show.
    EXPECT_EQ(app->dictionary->wordCount(), 2);
    EXPECT_EQ(app->dictionaryFileName, t / "es.txt");
    EXPECT_EQ(app->route.stopCount(), 2u);
    EXPECT_EQ(app->routeFileName, t / "r.vej");
    EXPECT_EQ(app->params.procentBrug, 17);
    EXPECT_EQ(app->parameterFileName, t / "p.par");
    EXPECT_EQ(app->dirs.destination, out);
    // loadCount counts successful loads; a failed load leaves it alone, as the
    // missing-installation test shows.
    EXPECT_EQ(app->loadCount, 1);
}

TEST_F(RuleFileLoaderTest, RuleFileWithoutKeysUsesTheDefaultsFromTheInstalledDirectories) {
    // With only the section header, every data file comes from the registry directories SetUp
    // filled.
    std::string skb = t.write("empty.skb", "[Skabelon]\r\n");
    auto app = makeApp("[Opsat]\r\nGemmested=" + (t / "fromsettings") + "\r\n");
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    EXPECT_TRUE(host.reports().empty());
    EXPECT_EQ(app->document.modelFileName(), models + "/PuslFlad.ktd");
    EXPECT_EQ(app->document.width(), 7);
    // A rule file without Sprog still ends with language 9.
    EXPECT_EQ(app->languageCode(), 9);
    EXPECT_EQ(app->dictionaryFileName, dics + "/dksort.dic");
    EXPECT_EQ(app->routeFileName, routes + "/Puslflad.vej");
    EXPECT_EQ(app->parameterFileName, routes + "/Default.par");
    EXPECT_EQ(app->params.procentBrug, 42);
    EXPECT_EQ(app->dirs.destination, t / "fromsettings");  // the settings' Gemmested, not made absolute
}

TEST_F(RuleFileLoaderTest, SettingsDirectoryOverridesTheRegistryForFallbacks) {
    std::string other = t.mkdir("other");
    writeRoute(other + "/Puslflad.vej", 5);
    std::string skb = t.write("empty.skb", "[Skabelon]\r\n");
    // ModelOgVej in the settings names another route directory; its Puslflad.vej has five stops,
    // which tells it apart from the registry's three-stop file.
    auto app = makeApp("[Opsat]\r\nModelOgVej=" + other + "\r\n");
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    EXPECT_EQ(app->routeFileName, other + "/Puslflad.vej");
    EXPECT_EQ(app->route.stopCount(), 5u);
    EXPECT_EQ(app->parameterFileName, routes + "/Default.par");  // Parametre key missing: registry dir
}

TEST_F(RuleFileLoaderTest, DictionaryIsReloadedOnlyWhenItsNameDiffers) {
    t.write("d.txt", "uno\r\ndos\r\n");
    // D.txt differs from d.txt only in letter case. The names are compared with case, so b.skb's
    // dictionary counts as a different one and is read.
    t.write("D.txt", "tres\r\n");
    std::string a = t.write("a.skb", "[Skabelon]\r\nTrie=" + (t / "d.txt") + "\r\n");
    std::string b = t.write("b.skb", "[Skabelon]\r\nTrie=" + (t / "D.txt") + "\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, a));
    // A real read first shows the wait notice in the status text.
    EXPECT_EQ(host.statusTexts.front(), "Registra el diccionario  - Espera por favor");
    // A word added in memory only: a reload of the file would drop it.
    app->dictionary->addWord("CUATRO");
    host.clear();
    ASSERT_TRUE(loadRuleFile(*app, host, a));
    EXPECT_TRUE(app->dictionary->hasWord("CUATRO"));  // untouched
    EXPECT_TRUE(host.statusTexts.empty());             // no wait notice
    ASSERT_TRUE(loadRuleFile(*app, host, b));          // differs only in letter case
    EXPECT_FALSE(app->dictionary->hasWord("CUATRO"));
    EXPECT_TRUE(app->dictionary->hasWord("TRES"));
    EXPECT_EQ(app->dictionary->wordCount(), 1);
}

TEST_F(RuleFileLoaderTest, MissingInstallationStopsTheLoadAfterModelAndLanguage) {
    // Without the Dictionary key the loader cannot find a home for the bare name nowhere.dic, so
    // the load stops there.
    reg->removeKey(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary");
    writeModel(t / "m.ktd", 3, 3);
    std::string skb = t.write("a.skb", "[Skabelon]\r\nModel=" + (t / "m.ktd") +
                                           "\r\nTrie=nowhere.dic\r\nSprog=2\r\nDestDir=/x\r\n");
    auto app = makeApp();
    // Values set before the load and checked afterwards show that no step after the dictionary
    // ran.
    app->routeFileName = "before.vej";
    app->dirs.destination = "/before";
    app->params.procentBrug = 77;
    EXPECT_FALSE(loadRuleFile(*app, host, skb));
    EXPECT_EQ(app->document.width(), 3);
    EXPECT_EQ(app->languageCode(), 2);
    ASSERT_EQ(host.reports().size(), 2u);
    // The registry's own error comes first, then the installation message with an error icon.
    EXPECT_EQ(host.reports()[0].text, "Error to open registry code 2");
    EXPECT_EQ(host.reports()[1].text, kInstallErrorText);
    EXPECT_EQ(host.reports()[1].caption, "Error");
    EXPECT_EQ(host.reports()[1].icon, Icon::Error);
    EXPECT_EQ(app->routeFileName, "before.vej");
    EXPECT_EQ(app->dirs.destination, "/before");
    EXPECT_EQ(app->params.procentBrug, 77);
    EXPECT_EQ(app->loadCount, 0);
}

TEST_F(RuleFileLoaderTest, BackslashNamesAndNamesBesideTheRuleFile) {
    t.mkdir("set/sub");
    writeModel(t / "set/sub/m.ktd", 2, 2);
    writeRoute(t / "set/r.vej", 4);
    // Model is written with a backslash relative to the rule file's directory. Vej is absolute but
    // joined to its file by a backslash. The "\\r" in the literal is a backslash then r, not a
    // carriage return.
    std::string skb = t.write("set/a.skb", "[Skabelon]\r\nModel=sub\\m.ktd\r\nVej=" + (t / "set") + "\\r.vej\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    EXPECT_EQ(app->document.width(), 2);
    EXPECT_EQ(app->document.modelFileName(), t / "set/sub/m.ktd");
    EXPECT_EQ(app->route.stopCount(), 4u);
}

TEST_F(RuleFileLoaderTest, RuleFileNamedWithoutDirectoryIsFoundInTheStartDirectory) {
    writeModel(t / "start/g.ktd", 6, 2);
    t.write("start/model1.skb", "[Skabelon]\r\nModel=" + (t / "start/g.ktd") + "\r\n");
    auto app = makeApp();
    // A bare rule file name is looked up in the start directory but kept bare as the rule file
    // name.
    ASSERT_TRUE(loadRuleFile(*app, host, std::string("model1.skb")));
    EXPECT_EQ(app->document.width(), 6);
    EXPECT_EQ(app->ruleFileName, "model1.skb");
}

TEST_F(RuleFileLoaderTest, FirstLoadStaysOutOfTheRecentFilesTheSecondGoesIn) {
    std::string a = t.write("a.skb", "[Skabelon]\r\n");
    std::string b = t.write("b.skb", "[Skabelon]\r\n");
    auto app = makeApp();
    // The first load of a session stays out of the recent files; later ones go in.
    ASSERT_TRUE(loadRuleFile(*app, host, a));
    EXPECT_TRUE(app->recentFiles.names().empty());
    ASSERT_TRUE(loadRuleFile(*app, host, b));
    EXPECT_EQ(app->recentFiles.names(), std::vector<std::string>{b});
    // Without a name the current rule file is read again, and that counts as a load.
    ASSERT_TRUE(loadRuleFile(*app, host));  // reload the current one
    EXPECT_EQ(app->loadCount, 3);
    EXPECT_EQ(app->ruleFileName, b);
}

TEST_F(RuleFileLoaderTest, SaveWritesTheCurrentNamesAndALaterLoadSeesThem) {
    // The unknown section and its key must survive the save.
    std::string skb = t.write("a.skb", "[Skabelon]\r\n[Foreign]\r\nk=v\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    app->language.setLanguage(3, host);
    app->dirs.destination = "/new/out";
    // Saving writes the current values over the keys and keeps other sections. The model is
    // written under the path the fallback found.
    ASSERT_TRUE(saveRuleFile(*app, host));
    std::string text = t.read("a.skb");
    EXPECT_NE(text.find("Sprog=3\r\n"), std::string::npos);
    EXPECT_NE(text.find("k=v"), std::string::npos);
    EXPECT_NE(text.find("Model=" + models + "/PuslFlad.ktd"), std::string::npos);
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    EXPECT_EQ(app->languageCode(), 3);
    EXPECT_EQ(app->dirs.destination, "/new/out");
}

// "Search" chooses the search a run fills with; loading reads it (letter case
// ignored, an unknown value is reported and gives route), saving writes the
// current mode back, and a file that never named one gets no key for route.
TEST_F(RuleFileLoaderTest, SearchKeyIsReadAndSavedBack) {
    // Each case loads a file, checks the mode and any warning, then sets a mode, saves and looks
    // for the key in the written text.
    struct Case {
        const char* line;        // the key line in the file ("" for none)
        SearchMode loaded;
        bool warned;
        SearchMode saved;        // the mode set before saving
        const char* savedLine;   // expected in the saved file ("" for no key)
    } cases[] = {
        {"", SearchMode::Route, false, SearchMode::Route, ""},
        {"Search=complete\r\n", SearchMode::Complete, false, SearchMode::Complete, "Search=complete\r\n"},
        {"Search=Complete\r\n", SearchMode::Complete, false, SearchMode::Route, "Search=route\r\n"},
        {"Search=route\r\n", SearchMode::Route, false, SearchMode::Route, "Search=route\r\n"},
        {"", SearchMode::Route, false, SearchMode::Complete, "Search=complete\r\n"},
        {"Search=fast\r\n", SearchMode::Route, true, SearchMode::Route, "Search=route\r\n"},
    };
    // Route is written only when the file already had a Search key; Complete is always written.
    // The "Complete" case shows letter case is ignored on reading.
    for (const Case& c : cases) {
        std::string skb = t.write("s.skb", std::string("[Skabelon]\r\n") + c.line + "[Foreign]\r\nk=v\r\n");
        auto app = makeApp();
        ASSERT_TRUE(loadRuleFile(*app, host, skb)) << c.line;
        EXPECT_EQ(app->searchMode, c.loaded) << c.line;
        EXPECT_EQ(host.reports().size(), c.warned ? 1u : 0u) << c.line;
        if (c.warned) {
            EXPECT_NE(host.reports()[0].text.find("fast"), std::string::npos);
        }
        app->searchMode = c.saved;
        ASSERT_TRUE(saveRuleFile(*app, host));
        const std::string text = t.read("s.skb");
        // An empty savedLine means the key must be absent.
        if (*c.savedLine != 0) {
            EXPECT_NE(text.find(c.savedLine), std::string::npos) << c.line << text;
        } else {
            EXPECT_EQ(text.find("Search="), std::string::npos) << c.line << text;
        }
        EXPECT_NE(text.find("k=v"), std::string::npos);
    }
}

// "MinScore" is the score floor of the runs: read (a bad value is reported and
// gives 0), saved back, and left out of a file that never had it while it is 0.
TEST_F(RuleFileLoaderTest, MinScoreKeyIsReadReportedWhenBadAndSavedBack) {
    // Each case loads, checks the floor and any report, then sets a floor, saves and looks for the
    // key.
    struct Case {
        const char* line;       // the key line in the file ("" for none)
        int loaded;
        const char* warning;    // part of the one report ("" for none)
        int saved;              // the floor set before saving
        const char* savedLine;  // expected in the saved file ("" for no key)
    } cases[] = {
        {"", 0, "", 0, ""},
        {"MinScore=60\r\n", 60, "", 60, "MinScore=60\r\n"},
        {"MinScore= 45 \r\n", 45, "", 0, "MinScore=0\r\n"},
        {"", 0, "", 75, "MinScore=75\r\n"},
        {"MinScore=101\r\n", 0, "out of range", 0, "MinScore=0\r\n"},
        {"MinScore=high\r\n", 0, "not a whole number", 0, "MinScore=0\r\n"},
        {"MinScore=\r\n", 0, "no score given", 0, "MinScore=0\r\n"},
    };
    // Blanks around the number are skipped (the " 45 " case). The key is written when the floor is
    // not 0 or when the file already had the key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string skb = t.write("m.skb", std::string("[Skabelon]\r\n") + c.line + "[Foreign]\r\nk=v\r\n");
        auto app = makeApp();
        host.clear();
        ASSERT_TRUE(loadRuleFile(*app, host, skb));
        EXPECT_EQ(app->minScore, c.loaded);
        if (*c.warning == 0) {
            EXPECT_TRUE(host.reports().empty());
        } else {
            ASSERT_EQ(host.reports().size(), 1u);
            // The one report names both the key and the reason.
            EXPECT_NE(host.reports()[0].text.find("MinScore"), std::string::npos);
            EXPECT_NE(host.reports()[0].text.find(c.warning), std::string::npos) << host.reports()[0].text;
        }
        app->minScore = c.saved;
        ASSERT_TRUE(saveRuleFile(*app, host));
        const std::string text = t.read("m.skb");
        if (*c.savedLine != 0)
            EXPECT_NE(text.find(c.savedLine), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("MinScore="), std::string::npos) << text;
        EXPECT_NE(text.find("k=v"), std::string::npos);
    }
}

// The floor the user set stays across a rule file without the key (the
// status text names it); a file with the key sets it.
TEST_F(RuleFileLoaderTest, AFloorSetByTheUserStaysAcrossARuleFileWithoutTheKey) {
    const std::string without = t.write("a.skb", "[Skabelon]\r\n");
    const std::string with = t.write("b.skb", "[Skabelon]\r\nMinScore=20\r\n");
    auto app = makeApp();
    // A floor set in memory before any file with the key is loaded.
    app->minScore = 60;
    host.clear();
    ASSERT_TRUE(loadRuleFile(*app, host, without));
    EXPECT_EQ(app->minScore, 60);
    // The status text announces the floor in force after the load.
    EXPECT_NE(std::find(host.statusTexts.begin(), host.statusTexts.end(), "Puntuación mínima en vigor: 60"),
              host.statusTexts.end());
    ASSERT_TRUE(loadRuleFile(*app, host, with));
    EXPECT_EQ(app->minScore, 20);
    ASSERT_TRUE(loadRuleFile(*app, host, without));
    // A file with the key replaces the floor; a keyless file afterwards keeps whatever is current,
    // here 20.
    EXPECT_EQ(app->minScore, 20);
    app->minScore = 0;
    host.clear();
    ASSERT_TRUE(loadRuleFile(*app, host, without));
    EXPECT_EQ(app->minScore, 0);
    // A floor of 0 brings no report.
    EXPECT_TRUE(host.reports().empty());
}

TEST_F(RuleFileLoaderTest, OpenThenCancelLeavesNoNameAndSaveAsksForOne) {
    std::string skb = t.write("a.skb", "[Skabelon]\r\n");
    auto app = makeApp();
    host.inputs = {skb};
    // The open returns the chosen name and loads it.
    EXPECT_EQ(openRuleFile(*app, host), skb);
    EXPECT_EQ(app->ruleFileName, skb);
    EXPECT_EQ(app->loadCount, 1);
    host.inputs = {std::nullopt};
    // A cancelled open clears the rule file name without loading, so the save below has to ask for
    // a name.
    EXPECT_EQ(openRuleFile(*app, host), std::nullopt);
    EXPECT_EQ(app->ruleFileName, "");
    EXPECT_EQ(app->loadCount, 1);
    host.clear();
    host.inputs = {std::nullopt};
    EXPECT_FALSE(saveRuleFile(*app, host));
    ASSERT_EQ(host.messages.size(), 1u);
    // kind "file" is the file prompt the scripted host recorded.
    EXPECT_EQ(host.messages[0].kind, "file");
}

TEST_F(RuleFileLoaderTest, SaveWithoutANameAsksForOne) {
    auto app = makeApp();
    host.inputs.push_back(std::nullopt);  // cancelled
    EXPECT_FALSE(saveRuleFile(*app, host));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, "file");
    // A name without an extension gets .skb appended, as the check below shows.
    host.inputs.push_back(t / "nuevo");
    EXPECT_TRUE(saveRuleFile(*app, host));
    EXPECT_EQ(app->ruleFileName, t / "nuevo.skb");
    // An application that never loaded a rule file writes language 0.
    EXPECT_NE(t.read("nuevo.skb").find("Sprog=0"), std::string::npos);

    // A path in a directory that does not exist makes the save fail with the cannot-open report.
    app->ruleFileName = t / "no/such/dir.skb";
    EXPECT_FALSE(saveRuleFile(*app, host));
    EXPECT_EQ(host.reports().back().text, "No se puede abrir " + (t / "no/such/dir.skb"));
}

TEST_F(RuleFileLoaderTest, LocateDataFile) {
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"x.ktd", models + "/x.ktd"},
        {"sub\\x.ktd", models + "/sub/x.ktd"},
        {"C:\\Old\\x.ktd", models + "/x.ktd"},
        {"/old/place/x.ktd", models + "/x.ktd"},
        {"\\\\server\\share\\x.ktd", models + "/x.ktd"},
    };
    // A relative name is joined to the directory, with backslashes turned into slashes. A name
    // starting with a drive, a slash or two backslashes keeps only its last part.
    for (const auto& c : cases) {
        std::string n = c.name;
        ScriptedHost h;
        // locateDataFile rewrites the name in place and, when the file is found this way, shows
        // nothing.
        locateDataFile(n, models, *reg, h);
        EXPECT_EQ(n, c.expected) << c.name;
        EXPECT_TRUE(h.messages.empty()) << c.name;
    }
    // A bare drive has no file part, so the name is left as it was and the not-found report
    // carries the name as its caption.
    std::string n = "C:";
    ScriptedHost h;
    locateDataFile(n, models, *reg, h);
    EXPECT_EQ(n, "C:");
    ASSERT_EQ(h.reports().size(), 1u);
    EXPECT_EQ(h.reports()[0].text, "No puede encontrar el archivo en esta biblioteca.");
    EXPECT_EQ(h.reports()[0].caption, "C:");
}

TEST_F(RuleFileLoaderTest, LocateDataFileInAnEmptyDirectory) {
    // An existing but empty directory, so the file is never found there.
    std::string empty = t.mkdir("media/cdrom/data");
    {
        ScriptedHost h;  // not on the CD: the installation message, whatever the answer
        std::string n = "x.ktd";
        locateDataFile(n, empty, *reg, h);
        EXPECT_EQ(n, "x.ktd");
        ASSERT_EQ(h.messages.size(), 2u);  // the missing CDRom key, then the message
        EXPECT_EQ(h.messages[1].kind, "okcancel");
        EXPECT_EQ(h.messages[1].text, kInstallErrorText);
        EXPECT_EQ(h.messages[1].caption, "Error");
    }
    // With the CDRom key set to a parent of the searched directory, the loader asks for the disc
    // instead of showing the installation message.
    setReg("w5.Application\\CDRom", t / "media/cdrom");
    {
        ScriptedHost h;  // on the CD: asked to insert it until cancelled
        // Two yes answers retry and the no ends the loop, which makes three prompts, all the same.
        h.answers = {true, true, false};
        std::string n = "x.ktd";
        locateDataFile(n, empty, *reg, h);
        EXPECT_EQ(n, "x.ktd");
        ASSERT_EQ(h.messages.size(), 3u);
        for (const auto& m : h.messages) {
            EXPECT_EQ(m.text, "Coloca el crucigrama en el CD-ROM en el disco de ordenador");
            EXPECT_EQ(m.caption, "Echa de menos información");
        }
    }
    {
        ScriptedHost h;  // a host that always says OK does not spin for ever
        std::string n = "x.ktd";
        locateDataFile(n, empty, *reg, h);
        EXPECT_EQ(n, "x.ktd");
        EXPECT_GT(h.messages.size(), 1u);
    }
}

TEST_F(RuleFileLoaderTest, DestinationCommand) {
    auto app = makeApp();
    std::string before = app->dirs.destination;
    // "E" is refused as a destination, and the old one stays.
    EXPECT_FALSE(app->setDestinationDirectory("E"));
    EXPECT_EQ(app->dirs.destination, before);
    host.inputs.push_back(std::string("/srv/crucis"));
    // The answer to the "Adonde" prompt becomes the destination and is written to the settings
    // file under Gemmested.
    EXPECT_TRUE(app->askDestinationDirectory());
    EXPECT_EQ(host.messages.back().kind, "input");
    EXPECT_EQ(host.messages.back().caption, "Adonde");
    EXPECT_EQ(app->dirs.destination, "/srv/crucis");
    EXPECT_EQ(Settings(t / "W5E.ini").get("Gemmested", "?"), "/srv/crucis");
    host.inputs.push_back(std::nullopt);
    // A cancelled prompt keeps the destination.
    EXPECT_FALSE(app->askDestinationDirectory());
    EXPECT_EQ(app->dirs.destination, "/srv/crucis");
}

// The loaded state is what the generator works with.
TEST_F(RuleFileLoaderTest, LoadedStateFillsTheModel) {
    writeModel(t / "m.ktd", 3, 2);  // a clue cell at (1, 1)
    t.write("w.txt", "ab\r\nac\r\nbd\r\nxcd\r\n");
    std::string skb = t.write("a.skb", "[Skabelon]\r\nModel=" + (t / "m.ktd") + "\r\nTrie=" + (t / "w.txt") +
                                           "\r\nSprog=10\r\n");
    auto app = makeApp();
    ASSERT_TRUE(loadRuleFile(*app, host, skb));
    // A fixed seed makes the fill repeatable.
    app->random.seed(5);
    const Kpoint& doc = app->document;
    Simpelarr grid(doc.width(), doc.height(), &host);
    // Document cells count from 1 and grid cells from 0, hence x - 1 and y - 1.
    for (int x = 1; x <= doc.width(); ++x)
        for (int y = 1; y <= doc.height(); ++y)
            if (doc.isClue(x, y)) grid.put(BLOCK, x - 1, y - 1);
    // autoRoute gets a copy, so grid still holds only the blocks when optimiseRoute and the fill
    // use it.
    Simpelarr routeGrid(grid);
    ASSERT_TRUE(app->route.autoRoute(routeGrid));
    ASSERT_TRUE(app->route.optimiseRoute(grid));
    // RunWorld::lend builds the generator's world from the application's loaded state.
    const std::unique_ptr<RunWorld> run = RunWorld::lend(*app);
    Generator gen(run->fillWorld());
    ASSERT_EQ(gen.runFill(grid, false), 1);
        // The only fill: AB over XCD, with AC and BD down.
    EXPECT_EQ(grid.row(0), "#AB");
    EXPECT_EQ(grid.row(1), "XCD");
}

TEST_F(RuleFileLoaderTest, StartUpState) {
    // Dictionary=dic is a name relative to the start directory. It is used only if start/dic
    // exists when the application starts.
    auto app = makeApp("[Opsat]\r\nDictionary=dic\r\n");
    t.mkdir("start/dic");
    EXPECT_EQ(app->dirs.start, start);
    EXPECT_EQ(app->dirs.destination, out);
    EXPECT_EQ(app->dirs.route, routes);
    EXPECT_EQ(app->dirs.dictionary, start);  // start/dic did not exist yet at start-up
    EXPECT_EQ(app->dictionary->wordCount(), 0);
    EXPECT_TRUE(app->route.empty());
    EXPECT_TRUE(app->document.untitled());
    // The untitled start document has width 10.
    EXPECT_EQ(app->document.width(), 10);
    EXPECT_TRUE(app->simpleMenu);
    EXPECT_FALSE(app->editMode);
    EXPECT_EQ(app->counters.targetCount, 1000);
    EXPECT_EQ(app->loadCount, 0);
    // A second start finds start/dic, now that it exists.
    auto again = makeApp("[Opsat]\r\nDictionary=dic\r\n");
    EXPECT_EQ(again->dirs.dictionary, start + "/dic");
}

// A dictionary that cannot be read whole is named with the reason and not
// loaded: the one before stays under its own name, so a save of the current
// dictionary leaves the damaged file as it is, and a later load tries it again.
TEST_F(RuleFileLoaderTest, ADictionaryThatCannotBeReadWholeKeepsTheOneBefore) {
    struct Case {
        const char* name;
        std::size_t cut;   // bytes cut off the end of a whole dictionary file
        bool unreadable;   // every read of it fails with EACCES
        const char* reason;
        // An unreadable file is named before it is looked for in the
        // installed directory; the name there is refused in turn.
        std::size_t reports;
    };
    // Static so the lambda below, which captures nothing, can still compare against it.
    static std::string badPath;
    for (const Case& c : {Case{"cut in a character group", 1, false, ": is a damaged dictionary file", 1},
                          Case{"last word without its end mark", 2, false, ": is a damaged dictionary file", 1},
                          Case{"unreadable", 0, true, ": cannot be read: Permission denied", 2}}) {
        SCOPED_TRACE(c.name);
        t.write("es.txt", "casa\r\nperro\r\nmesa\r\n");
        auto app = makeApp();
        // The first load reads es.txt; saveDicFile writes that dictionary out as good.dic, and the
        // second load switches to good.dic.
        ASSERT_TRUE(loadRuleFile(*app, host, t.write("a.skb", "[Skabelon]\r\nTrie=" + (t / "es.txt") + "\r\n")));
        Random random(1);
        ASSERT_TRUE(saveDicFile(*app->dictionary, t / "good.dic", random));
        ASSERT_TRUE(loadRuleFile(*app, host, t.write("g.skb", "[Skabelon]\r\nTrie=" + (t / "good.dic") + "\r\n")));
        std::string bytes = t.read("good.dic");
        // bad.dic is good.dic with the case's byte count cut off the end. In the unreadable case
        // nothing is cut, and the hook makes every read of it fail.
        badPath = t.write("bad.dic", bytes.substr(0, bytes.size() - c.cut));
        const std::string before = t.read("bad.dic");
        if (c.unreadable)
            TextFile::setFaultHook([](TextFile::Step step, const std::string& path) {
                return step == TextFile::Step::Read && path == badPath ? EACCES : 0;
            });
        host.clear();
        const std::string skb = t.write("b.skb", "[Skabelon]\r\nTrie=" + badPath + "\r\n");
        // The load still succeeds: a bad dictionary is reported, not fatal.
        EXPECT_TRUE(loadRuleFile(*app, host, skb));
        ASSERT_EQ(host.reports().size(), c.reports);
        EXPECT_TRUE(host.reports()[0].text.starts_with(badPath + c.reason)) << host.reports()[0].text;
        EXPECT_EQ(host.reports().back().caption, DictionaryCommands::kReadFailedCaption);
        EXPECT_TRUE(host.reports().back().text.ends_with("; the dictionary is left as it was"));
        // The earlier dictionary keeps both its name and its three words.
        EXPECT_EQ(app->dictionaryFileName, t / "good.dic");
        EXPECT_EQ(app->dictionary->wordCount(), 3);
        // Saving the current dictionary goes to its own file.
        EXPECT_TRUE(DictionaryCommands::save(*app->dictionary, app->dictionaryFileName, random));
        // The second load tries the file again, so the report count doubles.
        EXPECT_TRUE(loadRuleFile(*app, host, skb));  // tried again, refused again
        // The hook is cleared before the next case writes its files.
        TextFile::setFaultHook(nullptr);
        EXPECT_EQ(host.reports().size(), 2 * c.reports);
        // Neither the save nor the retry has changed the damaged file.
        EXPECT_EQ(t.read("bad.dic"), before);
    }
}

}  // namespace
}  // namespace bv
