// Uninstalling removes what the installation log lists, the menu entries and
// the registry values of the installation, and nothing the user made.
#include "SetupFixture.h"

#include "platform/RegistryStore.h"
#include "setup/Uninstaller.h"

using namespace bv::setup;
using namespace setuptest;
using bv::RegistryRoot;

namespace {

class UninstallTest : public SetupFixture {};

TEST_F(UninstallTest, RemovesTheInstallationAndKeepsWhatTheUserMade) {
    auto c = brisvaneOnly();
    {
        CopyJob job(c, kSpanish, env, ui);
        ASSERT_TRUE(job.run());
    }
    writeFile(root() + "Magasin/x10_001.010", "a crossword the user built\n");
    writeFile(env.programsDir + "Crucigrama/Otro.desktop", "[Desktop Entry]\nName=another program\n");
    writeFile(env.programsDir + "Juegos/juego.desktop", "[Desktop Entry]\n");
    fs::create_directories(root() + "Mis modelos");  // made by the user, empty

    auto r = uninstall(root(), env);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.kept.empty());
    EXPECT_FALSE(fs::exists(root() + "UnInst.inf"));
    EXPECT_FALSE(fs::exists(root() + "Brisvane"));
    EXPECT_FALSE(fs::exists(root() + "Dic"));
    EXPECT_FALSE(fs::exists(root() + "share"));
    EXPECT_EQ(readFile(root() + "Magasin/x10_001.010"), "a crossword the user built\n");
    EXPECT_FALSE(fs::exists(root() + "Magasin/leeme.txt"));
    EXPECT_TRUE(fs::is_directory(root() + "Mis modelos"));
    // Our shortcuts go; another program's shortcut keeps the group and its menu.
    EXPECT_FALSE(fs::exists(env.programsDir + "Crucigrama/Brisvane.desktop"));
    EXPECT_TRUE(fs::exists(env.programsDir + "Crucigrama/Otro.desktop"));
    EXPECT_TRUE(fs::exists(env.programsDir + "Juegos/juego.desktop"));
    EXPECT_TRUE(fs::exists(env.fontsDir + "techncln.ttf"));

    bv::RegistryStore s(env.registryPath);
    EXPECT_FALSE(s.keyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\CDROM\\Install"));
    EXPECT_FALSE(s.value(RegistryRoot::ClassesRoot, "W5.Application\\Dictionary"));
    EXPECT_FALSE(s.value(RegistryRoot::ClassesRoot, "W5.Application\\CDRom"));
    EXPECT_FALSE(s.keyExists(RegistryRoot::LocalMachine,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil"));
}

TEST_F(UninstallTest, AnEmptiedGroupLosesItsMenuEntriesAndFolder) {
    {
        CopyJob job(brisvaneOnly(), kSpanish, env, ui);
        ASSERT_TRUE(job.run());
    }
    auto r = uninstall(root(), env);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(fs::exists(env.programsDir + "Crucigrama"));
    EXPECT_FALSE(fs::exists(env.mergedMenusDir + "brisvane-Crucigrama.menu"));
    EXPECT_FALSE(fs::exists(env.desktopDirectoriesDir + "brisvane-Crucigrama.directory"));
    EXPECT_FALSE(fs::exists(root()));
    EXPECT_TRUE(fs::exists(env.programsDir));
}

TEST_F(UninstallTest, NeverFollowsALogLineOutOfTheFolder) {
    writeFile(base / "elsewhere/keep.txt", "not ours\n");
    writeFile(root() + "mine.txt", "ours\n");
    writeFile(root() + "UnInst.inf", (base / "elsewhere/keep.txt").string() + "\n" + root() + "../elsewhere/keep.txt\n" +
                                         root() + "mine.txt\r\n");
    auto r = uninstall(root(), env);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(fs::exists(base / "elsewhere/keep.txt"));
    EXPECT_FALSE(fs::exists(root() + "mine.txt"));
    EXPECT_EQ(r.kept.size(), 2u);
}

TEST_F(UninstallTest, AFolderWithoutItsLogIsRefused) {
    writeFile(root() + "Brisvane/brisvane", "x");
    auto r = uninstall(root(), env);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("UnInst.inf"), std::string::npos);
    EXPECT_TRUE(fs::exists(root() + "Brisvane/brisvane"));
}

}  // namespace
