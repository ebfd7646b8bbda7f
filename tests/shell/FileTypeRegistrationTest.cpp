/*
 * Tests how the program ties rule files to itself in two places: keys in an ini-backed
 * RegistryStore, and a desktop entry plus a MIME package under a data home directory. apply writes
 * its keys, or removes them when the arguments hold an unregister option. writeDesktopEntries and
 * removeDesktopEntries report whether any file was touched. registerWithDesktop also searches
 * system data directories and drops its own files once another entry or package serves. Each test
 * works in its own TempDir, so nothing carries over between tests.
 */
#include "shell/FileTypeRegistration.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bv {
namespace {

// Accepted tokens begin with one or two dashes, ignore case and may be any leading part of
// "unregister", as "-u" shows. A longer word, a missing dash, a bare dash, a slash or a word that
// is no such prefix ("-reg") is refused.
TEST(FileTypeRegistration, UnregisterOption) {
    struct Case {
        const char* token;
        bool matches;
    } cases[] = {
        {"-UNREG", true},     {"-u", true},       {"--unregister", true}, {"-UnRegister", true},
        {"-unregisterx", false}, {"-x", false},   {"unregister", false},  {"-", false},
        {"/u", false},        {"-reg", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileTypeRegistration::isUnregisterOption(c.token), c.matches) << c.token;
    // wantsUnregister looks through the whole argument list with the same matching, so "-unr"
    // after a file name counts and "-unregisterx" does not.
    EXPECT_TRUE(FileTypeRegistration::wantsUnregister({"a.skb", "-unr"}));
    EXPECT_FALSE(FileTypeRegistration::wantsUnregister({"a.skb", "-unregisterx"}));
}

TEST(FileTypeRegistration, WriteThenRemoveKeepsTheInstallersValues) {
    test::TempDir t;
    RegistryStore reg(t / "registry.ini");
    // This is a value an installer left under the application key, so removal must delete only the
    // keys that registration wrote.
    reg.setValue(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary", "", "/opt/dic");

    // apply returns false when it registered, as here with only a file name, and true when it
    // unregistered. The application's icon is the bare program path, while the document's icon is
    // that path followed by ",1".
    EXPECT_FALSE(FileTypeRegistration::apply(reg, {"x.skb"}, "/usr/bin/brisvane"));
    EXPECT_EQ(reg.value(RegistryRoot::ClassesRoot, "W5.Application\\DefaultIcon"), "/usr/bin/brisvane");
    EXPECT_EQ(reg.value(RegistryRoot::ClassesRoot, ".skb"), "/usr/bin/brisvane");
    EXPECT_EQ(reg.value(RegistryRoot::ClassesRoot, "W5.Document.1\\DefaultIcon"), "/usr/bin/brisvane,1");

    EXPECT_TRUE(FileTypeRegistration::apply(reg, {"-UNREG"}, "/usr/bin/brisvane"));
    EXPECT_FALSE(reg.keyExists(RegistryRoot::ClassesRoot, "W5.Application\\DefaultIcon"));
    EXPECT_FALSE(reg.keyExists(RegistryRoot::ClassesRoot, "W5.Document.1"));
    EXPECT_FALSE(reg.keyExists(RegistryRoot::ClassesRoot, ".skb"));
    EXPECT_EQ(reg.value(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"), "/opt/dic");
}

// The desktop's databases are refreshed only when an entry changed, so the
// program reports whether a start wrote or removed anything.
TEST(FileTypeRegistration, DesktopEntriesReportWhetherTheyChanged) {
    test::TempDir t;
    const std::string home = t / "data";
    bool changed = false;
    // The first write creates the files, so changed is set; the result only says that the write
    // succeeded.
    EXPECT_TRUE(FileTypeRegistration::writeDesktopEntries(home, "/usr/bin/brisvane", &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(std::filesystem::exists(t / "data/mime/packages/brisvane-skb.xml"));
    EXPECT_TRUE(FileTypeRegistration::writeDesktopEntries(home, "/usr/bin/brisvane", &changed));
    EXPECT_FALSE(changed) << "an unchanged entry is not written again";
    EXPECT_TRUE(FileTypeRegistration::writeDesktopEntries(home, "/opt/b v/brisvane", &changed));
    EXPECT_TRUE(changed) << "a program that moved is written";

    // removeDesktopEntries returns whether it deleted anything, so a second call on an emptied
    // home gives false.
    EXPECT_TRUE(FileTypeRegistration::removeDesktopEntries(home));
    EXPECT_FALSE(std::filesystem::exists(t / "data/applications/brisvane.desktop"));
    EXPECT_FALSE(FileTypeRegistration::removeDesktopEntries(home)) << "nothing left to remove";
}

// The Exec line quotes a path only when it needs to. A space brings quotes, and a percent sign is
// doubled so it is not read as a field code. A dollar sign inside quotes gets a backslash, and the
// desktop entry format's own escaping doubles that backslash, so the file holds two.
TEST(FileTypeRegistration, DesktopEntryStartsTheProgramWithTheFile) {
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/brisvane", "Exec=/usr/bin/brisvane %f\n"},
        {"/opt/b v/brisvane", "Exec=\"/opt/b v/brisvane\" %f\n"},
        {"/opt/100%/brisvane", "Exec=/opt/100%%/brisvane %f\n"},
        {"/opt/a$b/brisvane", "Exec=\"/opt/a\\\\$b/brisvane\" %f\n"},
    };
    for (const auto& c : cases) {
        test::TempDir t;
        ASSERT_TRUE(FileTypeRegistration::writeDesktopEntries(t / "data", c.program));
        EXPECT_NE(t.read("data/applications/brisvane.desktop").find(c.exec), std::string::npos)
            << c.program;
    }
}

}  // namespace

// The program's own entry and MIME package are written only where no other
// entry or package serves: an installer's menu entry in a subfolder of the
// user's applications, or a package's files in a system data directory. An
// own file of an earlier start goes once another serves.
TEST(FileTypeRegistration, OwnEntriesOnlyWhereNothingElseServes) {
    struct Case {
        const char* name;
        const char* otherEntry;    // relative to the temporary folder, or nullptr
        const char* otherPackage;  // likewise
        bool ownEntry, ownPackage;
    };
    const Case cases[] = {
        {"nothing else", nullptr, nullptr, true, true},
        {"the installer's entry", "data/applications/Crucigrama/Brisvane.desktop", nullptr, false, true},
        {"the package's files", "sys/applications/brisvane.desktop", "sys/mime/packages/brisvane.xml", false, false},
        {"a package's MIME type only", nullptr, "sys/mime/packages/brisvane.xml", true, false},
    };
    const std::string entryText = "[Desktop Entry]\nType=Application\nName=B\nExec=b %f\n"
                                  "MimeType=text/plain;application/x-brisvane-rules;\n";
    const std::string packageText = "<mime-type type=\"application/x-brisvane-rules\">\n";
    for (const auto& c : cases) {
        test::TempDir t;
        const std::string home = t / "data";
        // The system data directories hold only t/sys, so each case is decided by what put writes
        // there or under the home.
        const std::vector<std::string> dirs{t / "sys"};
        // An earlier start wrote both.
        ASSERT_TRUE(FileTypeRegistration::writeDesktopEntries(home, "/opt/x/brisvane"));
        auto put = [&](const char* rel, const std::string& text) {
            if (!rel) return;
            std::filesystem::create_directories(std::filesystem::path(t / rel).parent_path());
            std::ofstream(t / rel) << text;
        };
        put(c.otherEntry, entryText);
        put(c.otherPackage, packageText);
        bool changed = false;
        EXPECT_TRUE(FileTypeRegistration::registerWithDesktop(home, dirs, "/opt/x/brisvane", &changed)) << c.name;
        EXPECT_EQ(std::filesystem::exists(t / "data/applications/brisvane.desktop"), c.ownEntry) << c.name;
        EXPECT_EQ(std::filesystem::exists(t / "data/mime/packages/brisvane-skb.xml"), c.ownPackage) << c.name;
        // Both own files exist from the earlier write with the same program, so changed is set
        // exactly when a case removes one of them.
        EXPECT_EQ(changed, !(c.ownEntry && c.ownPackage)) << c.name;
        // A second start changes nothing.
        EXPECT_TRUE(FileTypeRegistration::registerWithDesktop(home, dirs, "/opt/x/brisvane", &changed));
        EXPECT_FALSE(changed) << c.name;
    }
    // An entry that opens other files does not serve rule files.
    test::TempDir t;
    std::filesystem::create_directories(t / "sys/applications");
    std::ofstream(t / "sys/applications/other.desktop") << "[Desktop Entry]\nMimeType=application/x-brisvane-rulesx;\n";
    // MIME types are matched as whole items of the MimeType list, so a type that merely begins
    // with the rules type does not count.
    EXPECT_FALSE(FileTypeRegistration::entryServes(t / "data", {t / "sys"}));
}

}  // namespace bv
