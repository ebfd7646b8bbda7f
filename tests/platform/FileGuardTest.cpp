// FileGuard: names that lead to one file, snapshots that notice a replaced
// file, and the lock that a second process waits on.
#include "platform/FileGuard.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets a directory named by process id, which is also made the current directory so that
// bare names like "a" land inside it. Any leftover directory of that name is removed first. The
// destructor returns to the old directory before deleting this one.
struct ScratchDir {
    fs::path path;
    fs::path old;
    ScratchDir() {
        path = fs::temp_directory_path() / ("bv-guard-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path / "sub");
        old = fs::current_path();
        fs::current_path(path);
    }
    ~ScratchDir() {
        fs::current_path(old);
        fs::remove_all(path);
    }
};

TEST(FileGuard, SameFileByInodeOrResolvedPath) {
    ScratchDir dir;
    std::ofstream("a") << "a";
    std::ofstream("b") << "b";
    fs::create_hard_link("a", "hard");
    fs::create_symlink("a", "soft");
    fs::create_symlink("new", "dangling");
    fs::create_symlink("sub", "sublink");
    // Each case gives two names and whether sameFile should call them one file.
    struct Case {
        const char* x;
        const char* y;
        bool same;
    };
    // The names "new", "other" and "sublink/n" do not exist. A link to a missing name matches that
    // name through its resolved path, while an existing file never matches a missing one.
    const Case cases[] = {
        {"a", "a", true},          {"a", "./a", true},          {"a", "sub/../a", true},
        {"a", "hard", true},       {"a", "soft", true},         {"a", "b", false},
        {"new", "dangling", true},  // a write through the link makes "new"
        {"new", "./new", true},    {"new", "other", false},     {"a", "new", false},
        {"sub/n", "sublink/n", true},
    };
    // Each failure message names its pair of paths.
    for (const Case& c : cases) EXPECT_EQ(sameFile(c.x, c.y), c.same) << c.x << " / " << c.y;
}

TEST(FileGuard, SnapshotNoticesAReplacedFile) {
    ScratchDir dir;
    // A missing file still gives a snapshot, with exists false.
    auto missing = FileSnapshot::take("x");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->exists);
    ASSERT_TRUE(TextFile::writeAtomic("x", "one"));
    auto one = FileSnapshot::take("x");
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->exists);
    EXPECT_NE(*one, *missing);
    // A second snapshot of an unchanged file compares equal to the first.
    EXPECT_EQ(*FileSnapshot::take("x"), *one);
    ASSERT_TRUE(TextFile::writeAtomic("x", "two"));
    // Writing "two" over "one" must make the snapshot differ.
    EXPECT_NE(*FileSnapshot::take("x"), *one);
    std::string why;
    // A directory yields no snapshot, and the reason names it.
    EXPECT_FALSE(FileSnapshot::take("sub", &why));
    EXPECT_NE(why.find("directory"), std::string::npos) << why;
}

// A child process holds the lock: this one finds it busy, gets it once the
// child lets go, and the lock file goes with the last holder.
TEST(FileGuard, LockIsExclusiveAcrossProcesses) {
    ScratchDir dir;
    // The ready pipe carries the child's 'y' or 'n' once it has tried the lock. The go pipe tells
    // the child when to release.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock lock;
        // A 0ms wait is a single try.
        const bool ok = lock.acquire("x.ktd", 0ms) == FileLock::Result::Locked;
        char c = ok ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        lock.release();
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    // The read blocks until the child holds the lock or has given up.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // The lock file sits beside the target, named with a leading dot and ".lock" appended.
    EXPECT_TRUE(fs::exists(".x.ktd.lock"));
    FileLock mine;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mine.acquire("x.ktd", 200ms), FileLock::Result::Busy);
    // Busy is reported only after the whole wait has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(mine.acquire("./x.ktd", 0ms), FileLock::Result::Busy);  // the same file under another name
    EXPECT_EQ(mine.acquire("y.ktd", 0ms), FileLock::Result::Locked);   // another file is free
    mine.release();
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    // This succeeds only once the child has read "g" and released.
    EXPECT_EQ(mine.acquire("x.ktd", 5000ms), FileLock::Result::Locked);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A zero exit status shows the child really held the lock.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    mine.release();
    // The last release removes the lock file; the lock on y.ktd left none either.
    EXPECT_FALSE(fs::exists(".x.ktd.lock"));
    EXPECT_FALSE(fs::exists(".y.ktd.lock"));
}

TEST(FileGuard, LockFileThatIsNoFileIsRefusedAtOnce) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(".fifo.ktd.lock", 0600), 0);
    fs::create_directory(".dir.ktd.lock");
    // A link is refused even when it points to an existing regular file.
    fs::create_symlink("/etc/passwd", ".link.ktd.lock");
    for (const char* target : {"fifo.ktd", "dir.ktd", "link.ktd"}) {
        FileLock lock;
        std::string why;
        // Failed rather than Busy, so the 5000ms allowance does not apply.
        EXPECT_EQ(lock.acquire(target, 5000ms, &why), FileLock::Result::Failed) << target;
        EXPECT_NE(why.find(".lock"), std::string::npos) << why;
    }
    // A refused lock path is left in place.
    EXPECT_TRUE(fs::is_fifo(".fifo.ktd.lock"));
    EXPECT_TRUE(fs::is_directory(".dir.ktd.lock"));
}

}  // namespace
}  // namespace bv
