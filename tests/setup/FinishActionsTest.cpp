// Which helper installers the finish page starts, and where the answers come from.
#include "setup/SetupLanguage.h"
#include "setup/SystemProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace bv::setup;

namespace {

struct FinishCase {
    const char* name;
    bool htm, chm, old, dcom;
    std::vector<std::string> started;  // by short name
};

// Turns a command into a short label from its executable path. Unrecognised paths are returned
// unchanged, so an unexpected installer shows up in the failure output.
std::string shortName(const std::vector<std::string>& cmd) {
    const std::string& p = cmd[0];
    if (p.find("ie5setup") != std::string::npos) return "browser";
    if (p.find("hhupd") != std::string::npos) return "help";
    if (p.find("Dcom95") != std::string::npos) return "dcom";
    return p;
}

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTest, Installers) {
    const auto& k = GetParam();
    SystemTests t{k.htm, k.chm, k.old, k.dcom};
    std::vector<std::string> got;
    for (const auto& cmd : finishingInstallers("/media/cd/", kSpanish, t)) got.push_back(shortName(cmd));
    EXPECT_EQ(got, k.started);
}

// Without an htm opener, only the browser installer starts. A new system with an htm opener but no
// chm opener gets the help update, plus the DCOM installer when DCOM is off.
INSTANTIATE_TEST_SUITE_P(
    Table, FinishTest,
    ::testing::Values(FinishCase{"noHtmNewSystem", false, true, false, true, {"browser"}},
                      FinishCase{"noHtmOldSystem", false, false, true, false, {"browser"}},
                      FinishCase{"allPresent", true, true, false, true, {}},
                      FinishCase{"oldNoChmNoDcom", true, false, true, false, {"browser", "dcom"}},
                      FinishCase{"oldChmNoDcom", true, true, true, false, {"browser"}},
                      FinishCase{"newNoChmNoDcom", true, false, false, false, {"help", "dcom"}},
                      FinishCase{"newNoChm", true, false, false, true, {"help"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Each installer lives under the medium's root, in a folder named by the language code, and
// unknown language 29 falls back to "en". The DCOM installer also gets the "/c" argument.
TEST(FinishPathsTest, LanguageSubfolderAndArguments) {
    SystemTests t{true, false, false, false};
    const std::pair<int, const char*> langs[] = {{kDanish, "da"}, {kGerman, "de"}, {kSpanish, "es"},
                                                 {kEnglish, "en"}, {29, "en"}};
    for (const auto& [lang, sub] : langs) {
        auto run = finishingInstallers("/cd/", lang, t);
        ASSERT_EQ(run.size(), 2u);
        EXPECT_EQ(run[0], std::vector<std::string>{"/cd/HHUpd/" + std::string(sub) + "/hhupd.exe"});
        EXPECT_EQ(run[1], (std::vector<std::string>{"/cd/ie5/" + std::string(sub) + "/Dcom95.exe", "/c"}));
    }
    // A missing htm opener on German starts the German browser installer first.
    EXPECT_EQ(finishingInstallers("/cd/", kGerman, {false, true, false, true})[0][0], "/cd/ie5/de/ie5setup.exe");
}

// An empty store gives the defaults checked in the block below. Once values exist, they decide the
// answers.
TEST(ProbeTest, RegistryValuesDecideElseTheLinuxAnswers) {
    auto path = std::filesystem::temp_directory_path() / ("bv-probe-" + std::to_string(::getpid()) + ".ini");
    // Removes any file left from an earlier run, so the first store starts empty.
    std::filesystem::remove(path);
    {
        bv::RegistryStore empty(path.string());
        auto t = probeSystem(empty);
        EXPECT_TRUE(t.htmOpener);
        EXPECT_TRUE(t.chmOpener);
        EXPECT_FALSE(t.oldSystem);
        EXPECT_TRUE(t.dcomEnabled);
    }
    bv::RegistryStore r(path.string());
    r.setValue(bv::RegistryRoot::ClassesRoot, ".htm", "", "htmlfile");
    r.setValue(bv::RegistryRoot::ClassesRoot, "htmlfile\\shell\\open\\command", "", "browser %1");
    // A .chm class with no open command does not count as a chm opener.
    r.setValue(bv::RegistryRoot::ClassesRoot, ".chm", "", "chm.file");  // a class without a command
    // Together with VersionNumber below, this value should read as DCOM off on an old system. The
    // leading spaces must not stop the value from being read.
    r.setValue(bv::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\OLE", "EnableDCOM", "  n");
    r.setValue(bv::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "VersionNumber",
               "4.00.950");
    auto t = probeSystem(r);
    EXPECT_TRUE(t.htmOpener);
    EXPECT_FALSE(t.chmOpener);
    EXPECT_TRUE(t.oldSystem);
    EXPECT_FALSE(t.dcomEnabled);
    r.setValue(bv::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\OLE", "EnableDCOM", " yes");
    // Emptying the .htm default value removes the htm opener, even though the htmlfile command
    // still exists.
    r.setValue(bv::RegistryRoot::ClassesRoot, ".htm", "", "");
    t = probeSystem(r);
    EXPECT_TRUE(t.dcomEnabled);
    EXPECT_FALSE(t.htmOpener);
    std::filesystem::remove(path);
}

}  // namespace
