// Uninstalling removes what the installation log lists, the menu entries and
// the registry values of the installation, and nothing the user made.
#include "SetupFixture.h"

#include "platform/RegistryStore.h"
#include "setup/Uninstaller.h"

using namespace bv::setup;
using namespace setuptest;
using bv::RegistryRoot;

namespace {

// Uses SetupFixture's temporary medium, home and registry unchanged; each test installs through
// CopyJob or writes a log by hand.
class UninstallTest : public SetupFixture {};

// Installs Brisvane alone, then adds a user file, two other menu entries and an empty user folder.
// It checks that uninstall removes only the installation, its shortcut and its registry keys.
TEST_F(UninstallTest, RemovesTheInstallationAndKeepsWhatTheUserMade) {
    auto c = brisvaneOnly();
    {
        // The block ends the job's lifetime before any user files are written or uninstall runs.
        CopyJob job(c, kSpanish, env, ui);
        ASSERT_TRUE(job.run());
    }
    writeFile(root() + "Magasin/x10_001.010", "a crossword the user built\n");
    // A foreign entry in the same group folder keeps that group from being removed with the
    // installation's own shortcut.
    writeFile(env.programsDir + "Crucigrama/Otro.desktop", "[Desktop Entry]\nName=another program\n");
    writeFile(env.programsDir + "Juegos/juego.desktop", "[Desktop Entry]\n");
    fs::create_directories(root() + "Mis modelos");  // made by the user, empty

    // uninstall takes the installation root with its trailing slash and reads the UnInst.inf log
    // kept there.
    auto r = uninstall(root(), env);
    ASSERT_TRUE(r.ok) << r.error;
    // kept lists log lines that were refused; a log written by the installer itself must leave it
    // empty.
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
    // The installed font stays after uninstalling.
    EXPECT_TRUE(fs::exists(env.fontsDir + "techncln.ttf"));

    // A fresh store reads the registry file as uninstall left it, not any copy held in memory by
    // the job.
    bv::RegistryStore s(env.registryPath);
    EXPECT_FALSE(s.keyExists(RegistryRoot::LocalMachine, "SOFTWARE\\Tornquil\\CDROM\\Install"));
    EXPECT_FALSE(s.value(RegistryRoot::ClassesRoot, "W5.Application\\Dictionary"));
    EXPECT_FALSE(s.value(RegistryRoot::ClassesRoot, "W5.Application\\CDRom"));
    EXPECT_FALSE(s.keyExists(RegistryRoot::LocalMachine,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tornquil"));
}

// With nothing else in the group, uninstall also removes the group folder and its
// brisvane-<group>.menu and .directory files. It also removes the root itself, but never the
// applications folder.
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

// The hand-written log has three lines: an absolute path outside the root, a path that climbs out
// with "..", and one inside the root ending in CRLF. Only the last is removed; the first two are
// refused and reported in kept.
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

// Without UnInst.inf, uninstall fails with an error naming the log and deletes nothing.
TEST_F(UninstallTest, AFolderWithoutItsLogIsRefused) {
    writeFile(root() + "Brisvane/brisvane", "x");
    auto r = uninstall(root(), env);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("UnInst.inf"), std::string::npos);
    EXPECT_TRUE(fs::exists(root() + "Brisvane/brisvane"));
}


// What the installed program wrote for itself at its starts goes with it when
// it names the removed folder; the same written by another installation stays.
TEST_F(UninstallTest, TheProgramsOwnRegistrationGoesWithIt) {
    {
        // The first case needs an installed copy whose log the uninstall below can read.
        CopyJob job(brisvaneOnly(), kSpanish, env, ui);
        ASSERT_TRUE(job.run());
    }
    const std::string program = root() + "Brisvane/brisvane";
    const fs::path data = base / "home";
    // programPath is written into the registry and the desktop entry as if the program had
    // registered itself. stays says whether that registration must outlive the uninstall.
    struct Case {
        const char* name;
        std::string programPath;
        bool stays;
    };
    // Only a path inside the removed root counts as this installation's. The same keys pointing at
    // base/other/brisvane must stay.
    const Case cases[] = {{"this installation's program", program, false},
                          {"another installation's program", (base / "other/brisvane").string(), true}};
    for (const auto& k : cases) {
        bv::RegistryStore s(env.registryPath);
        // Each case writes its values into a freshly opened store, just as the program would at a
        // start.
        s.setValue(RegistryRoot::ClassesRoot, ".skb", "", k.programPath);
        s.setValue(RegistryRoot::ClassesRoot, "W5.Application\\DefaultIcon", "", k.programPath);
        // The document icon value takes the program path plus ",1", so the match on the program
        // path must also cover values with that suffix.
        s.setValue(RegistryRoot::ClassesRoot, "W5.Document.1\\DefaultIcon", "", k.programPath + ",1");
        writeFile(data / "applications/brisvane.desktop",
                  "[Desktop Entry]\nExec=\"" + k.programPath + "\" %f\nMimeType=application/x-brisvane-rules;\n");
        writeFile(data / "mime/packages/brisvane-skb.xml", "<mime-info/>\n");
        // The first uninstall deleted UnInst.inf along with the rest, so the second case installs
        // again before uninstalling.
        if (!fs::exists(root() + "UnInst.inf")) {
            CopyJob job(brisvaneOnly(), kSpanish, env, ui);
            ASSERT_TRUE(job.run());
        }
        auto r = uninstall(root(), env);
        ASSERT_TRUE(r.ok) << r.error;
        bv::RegistryStore after(env.registryPath);
        // The registry is reopened from its file for every check, so each case sees what its own
        // uninstall wrote.
        EXPECT_EQ(after.keyExists(RegistryRoot::ClassesRoot, ".skb"), k.stays) << k.name;
        EXPECT_EQ(after.keyExists(RegistryRoot::ClassesRoot, "W5.Application"), k.stays) << k.name;
        EXPECT_EQ(after.keyExists(RegistryRoot::ClassesRoot, "W5.Document.1"), k.stays) << k.name;
        EXPECT_EQ(fs::exists(data / "applications/brisvane.desktop"), k.stays) << k.name;
        EXPECT_EQ(fs::exists(data / "mime/packages/brisvane-skb.xml"), k.stays) << k.name;
        // The menu folders the installer made are gone once empty.
        EXPECT_FALSE(fs::exists(env.desktopDirectoriesDir)) << k.name;
        EXPECT_FALSE(fs::exists(env.mergedMenusDir)) << k.name;
        // Clears the entry the second case leaves behind. In the first case the file is already
        // gone, and fs::remove just returns false.
        fs::remove(data / "applications/brisvane.desktop");
    }
}

}  // namespace
