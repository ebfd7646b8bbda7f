// The installer without windows: its arguments, checks and exit codes.
#include "SetupFixture.h"

#include "setup/UnattendedSetup.h"

#include <cstdlib>
#include <sstream>

using namespace bv::setup;
using namespace setuptest;

namespace {

// Points HOME, the XDG data and config folders and BRISVANE_REGISTRY into the temporary tree, so
// runUnattended's menu entries and registry writes land there. For example, the Brisvane desktop
// entry ends up under base/home/share/applications.
class UnattendedTest : public SetupFixture {
protected:
    // The base SetUp must run first, because base and env.registryPath are set there and read by
    // the setenv calls.
    void SetUp() override {
        SetupFixture::SetUp();
        ::setenv("HOME", (base / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (base / "home/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (base / "home/config").c_str(), 1);
        ::setenv("BRISVANE_REGISTRY", env.registryPath.c_str(), 1);
    }
    // Both streams are emptied first, so each check sees only this run's output. Every run uses
    // the program path "/somewhere/setup" and Spanish texts.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return runUnattended("/somewhere/setup", args, kSpanish, out, err);
    }
    std::ostringstream out, err;
};

// With no choice arguments the install gets Brisvane but no Quenby. A second run then meets a
// changed file, and the uninstall removes only what was installed.
TEST_F(UnattendedTest, InstallsPrintsProgressAndUninstalls) {
    const std::string prefix = (base / "prefix").string();
    ASSERT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", prefix}), 0) << err.str();
    // Each copied file is printed after a percentage in brackets, so the search matches the tail
    // "%] <path>" whatever the percent is.
    EXPECT_NE(out.str().find("%] " + root() + "Brisvane/brisvane\n"), std::string::npos);
    // The progress ends at its end, before the last line.
    EXPECT_NE(out.str().find("[100%]\nInstalled into "), std::string::npos) << out.str();
    EXPECT_TRUE(fs::is_regular_file(root() + "Brisvane/W5E.ini"));
    EXPECT_TRUE(fs::is_regular_file(base / "home/share/applications/Crucigrama/Brisvane.desktop"));
    EXPECT_FALSE(fs::exists(root() + "Quenby"));
    // A changed dictionary is asked about, and the printed default keeps it.
    writeFile(root() + "Dic/sp_52mil.dic", std::string(700, 'u'));
    ASSERT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", prefix}), 0);
    EXPECT_NE(out.str().find("'sp_52mil.dic' para el Brisvane? [no]"), std::string::npos);
    EXPECT_EQ(readFile(root() + "Dic/sp_52mil.dic"), std::string(700, 'u'));

    // This file is not in the installation log, so uninstalling must leave it in place.
    writeFile(root() + "Magasin/x10_001.010", "built by the user\n");
    ASSERT_EQ(run({"--uninstall", root()}), 0) << err.str();
    EXPECT_FALSE(fs::exists(root() + "Brisvane"));
    EXPECT_NE(out.str().find("removed " + root() + "Brisvane/W5E.ini\n"), std::string::npos);
    EXPECT_EQ(readFile(root() + "Magasin/x10_001.010"), "built by the user\n");
}

// A typical install with an empty --group writes Plavetta's desktop entry straight into
// applications, with no group folder.
TEST_F(UnattendedTest, ChoicesAndChecks) {
    const std::string prefix = (base / "prefix").string();
    ASSERT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", prefix, "--type", "typical",
                   "--group", ""}),
              0)
        << err.str();
    EXPECT_TRUE(fs::is_regular_file(root() + "Quenby/Quenby.exe"));
    EXPECT_TRUE(fs::is_regular_file(base / "home/share/applications/Plavetta.desktop"));

    const std::string other = (base / "other").string();
    // Turning off all three programs is rejected with exit code 2 and a Spanish message, before
    // anything is created under other.
    EXPECT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", other, "--no-quenby", "--no-brisvane",
                   "--no-plavetta"}),
              2);
    EXPECT_NE(err.str().find("Ud. deberá elegir uno o varios programas"), std::string::npos);
    EXPECT_FALSE(fs::exists(other));
    // Quenby is off and Plavetta is compact: Plavetta's program is installed but the Bmps folder
    // is not.
    EXPECT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", other, "--no-quenby",
                   "--compact-plavetta"}),
              0)
        << err.str();
    EXPECT_TRUE(fs::exists(other + "/Tornquil/Plavetta/plavetta"));
    EXPECT_FALSE(fs::exists(other + "/Tornquil/Bmps"));
}

TEST_F(UnattendedTest, BadArgumentsAndMedia) {
    // "MEDIUM" is replaced by the real medium path in the loop below, so those cases pass the
    // medium check and fail on the option they test.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--unattended", "--bogus"}, "unknown argument '--bogus'"},
        {{"--unattended", "--prefix"}, "--prefix needs a value"},
        {{"--unattended", "--medium", "/nonexistent-medium"}, "is not a distribution medium"},
        {{"--unattended", "--medium", "MEDIUM", "--type", "huge"}, "unknown setup type 'huge'"},
        {{"--unattended", "--medium", "MEDIUM", "--language", "29"}, "--language takes 6, 7, 9 or 10"},
        {{"--unattended", "--medium", "MEDIUM", "--folder", "/"}, "needs a name"},
    };
    // The structured binding copies each case, so the placeholder can be replaced in args while
    // the const array stays as it is.
    for (auto [args, message] : cases) {
        for (auto& a : args)
            if (a == "MEDIUM") a = medium.string();
        EXPECT_EQ(run(args), 2) << message;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
    // Uninstalling a folder with no installation in it gives exit code 3, which differs from the 2
    // for bad arguments.
    EXPECT_EQ(run({"--uninstall", (base / "nothing-here").string()}), 3);
}

// With brisvane-cli missing from the medium, the copy fails. The run returns 1 and prints the
// Spanish failure text after "Alerta:".
TEST_F(UnattendedTest, ACopyFailureExitsNonZero) {
    fs::remove(medium / "brisvane-cli");
    EXPECT_EQ(run({"--unattended", "--medium", medium.string(), "--prefix", (base / "prefix").string()}), 1);
    EXPECT_NE(err.str().find("Alerta: El programa de instalación ha sido interrumpido."), std::string::npos);
}

}  // namespace
