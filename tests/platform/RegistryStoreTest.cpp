/*
 * Tests RegistryStore, which reads a per-user ini file and falls back to a system ini file for
 * keys the user has not set. Keys are matched without regard to case. A "~/" in a system value is
 * expanded against HOME; a user's own value is returned as written. Changes go to the user file
 * only, and removing a user key brings the system value back. defaultSystemPath is derived from
 * the running executable unless BRISVANE_SYSTEM_REGISTRY names the file.
 */
#include "platform/RegistryStore.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bv {
namespace {

namespace fs = std::filesystem;

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named by process id, so parallel test processes do not share files.
        dir_ = fs::temp_directory_path() / ("bv-registry-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        user_ = (dir_ / "user.ini").string();
        system_ = (dir_ / "system.ini").string();
        // Sections use registry key paths, lines end in CRLF, and "@" holds a key's default value.
        ASSERT_TRUE(TextFile::writeAtomic(system_,
                                          "[HKEY_CLASSES_ROOT\\w5.Application\\Dictionary]\r\n@=/usr/share/brisvane/dic\r\n"
                                          "[HKEY_CLASSES_ROOT\\w5.Application\\Gemmested]\r\n@=~/Crucigramas\r\n"));
        const char* home = std::getenv("HOME");
        // HOME is pinned to a known value so the expansion of "~/" can be compared exactly.
        oldHome_ = home ? home : "";
        ::setenv("HOME", "/home/ana", 1);
    }
    void TearDown() override {
        ::setenv("HOME", oldHome_.c_str(), 1);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string user_, system_, oldHome_;
};

TEST_F(RegistryStoreTest, SystemFileStandsInForMissingUserKeys) {
    RegistryStore store(user_, system_);
    EXPECT_TRUE(store.keyExists(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"));
    // The lowercase key finds the mixed-case section.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "w5.application\\dictionary"), "/usr/share/brisvane/dic");
    // "~/Crucigramas" expands against the HOME set in SetUp.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "w5.Application\\Gemmested"), "/home/ana/Crucigramas");
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "w5.Application\\CDRom"));
    // w5.Application has no section of its own; it counts as having subkeys because deeper
    // sections exist.
    EXPECT_TRUE(store.hasSubkeys(RegistryRoot::ClassesRoot, "w5.Application"));
}

TEST_F(RegistryStoreTest, UserValueWinsAndChangesStayInTheUserFile) {
    RegistryStore store(user_, system_);
    // The empty value name addresses the same default value that value() returns.
    ASSERT_TRUE(store.setValue(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary", "", "~/mis-dic"));
    // A user's own "~/" is kept as written: only the installation's defaults are expanded.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"), "~/mis-dic");
    std::string systemBytes;
    ASSERT_TRUE(TextFile::read(system_, systemBytes));
    // The user's value must never reach the system file.
    EXPECT_EQ(systemBytes.find("mis-dic"), std::string::npos);
    ASSERT_TRUE(store.removeKey(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"));
    // Once the user key is gone, the system default shows through again.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"), "/usr/share/brisvane/dic");
}

TEST_F(RegistryStoreTest, MissingSystemFileIsNoError) {
    // A system path that does not exist acts like an empty system file.
    RegistryStore store(user_, (dir_ / "none.ini").string());
    EXPECT_FALSE(store.keyExists(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"));
    // The result is nullopt rather than an empty string, so "absent" and "empty" stay distinct.
    EXPECT_EQ(store.value(RegistryRoot::ClassesRoot, "w5.Application\\Dictionary"), std::nullopt);
}

TEST(RegistryStorePathTest, SystemFileLiesBesideTheInstalledData) {
    const char* old = std::getenv("BRISVANE_SYSTEM_REGISTRY");
    std::string saved = old ? old : "";
    ::unsetenv("BRISVANE_SYSTEM_REGISTRY");
    // For an executable at /usr/bin/t, the expected path is /usr/share/brisvane/registry.ini.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(RegistryStore::defaultSystemPath(),
              (exe.parent_path().parent_path() / "share/brisvane/registry.ini").string());
    ::setenv("BRISVANE_SYSTEM_REGISTRY", "/etc/x.ini", 1);
    // When set, the environment variable is returned as given, with no check that the file exists.
    EXPECT_EQ(RegistryStore::defaultSystemPath(), "/etc/x.ini");
    if (old)
        ::setenv("BRISVANE_SYSTEM_REGISTRY", saved.c_str(), 1);
    else
        ::unsetenv("BRISVANE_SYSTEM_REGISTRY");
}

}  // namespace
}  // namespace bv
