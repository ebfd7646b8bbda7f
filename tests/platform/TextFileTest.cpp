#include "platform/TextFile.h"

#include "tests/platform/SmallFilesystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace bv {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::string bytes;
    TextFile::read(path, bytes);
    return bytes;
}

bool leftTemporaryFiles(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(".bv-tmp")) return true;
    return false;
}

// A write that runs out of space fails with a reason and leaves what was there
// as it was: the old file whole, no new name, no temporary file.
TEST(TextFile, FullFilesystemLeavesTheOldFileAndNoTrace) {
    bvtest::SmallFilesystem fsys;
    if (!fsys.mounted()) GTEST_SKIP() << fsys.reason();
    ASSERT_TRUE(TextFile::writeAtomic(fsys / "a.txt", "old\r\n"));
    fsys.fill();
    const std::string big(200 * 1024, 'y');

    std::string error;
    EXPECT_FALSE(TextFile::writeAtomic(fsys / "a.txt", big, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(fsys / "a.txt"), "old\r\n");

    error.clear();
    EXPECT_FALSE(TextFile::writeNew(fsys / "b.txt", big, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(fsys / "b.txt"));
    EXPECT_FALSE(leftTemporaryFiles(fsys.path()));
}

TEST(TextFile, ReadOnlyFilesystemRefusesBothWriters) {
    bvtest::SmallFilesystem fsys("ro,size=64k");
    if (!fsys.mounted()) GTEST_SKIP() << fsys.reason();
    std::string error;
    EXPECT_FALSE(TextFile::writeAtomic(fsys / "a.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(TextFile::writeNew(fsys / "b.txt", "x"));
    EXPECT_TRUE(fs::is_empty(fsys.path()));
}

// Renaming a temporary file over a device would replace the device by a plain
// file (root may do that in /dev), and writing into one is no saved file: a
// target that is no regular file is refused, its kind named, and left as it was.
TEST(TextFile, DevicesStayDevices) {
    for (const char* path : {"/dev/null", "/dev/full"}) {
        struct stat before {};
        if (::stat(path, &before) != 0 || !S_ISCHR(before.st_mode)) continue;
        std::string error;
        EXPECT_FALSE(TextFile::writeAtomic(path, "bytes", &error)) << path;
        EXPECT_EQ(error, "is a character device, not a regular file") << path;
        struct stat after {};
        ASSERT_EQ(::stat(path, &after), 0) << path;
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << path;
        EXPECT_EQ(after.st_rdev, before.st_rdev) << path;
    }
}

// A scratch directory for one test, removed afterwards.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("bv-textfile-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string operator/(const std::string& rel) const { return (dir / rel).string(); }
};

// Hostile targets: each is refused with its reason, and nothing in the
// directory changes (no file made, none replaced, no temporary file left).
TEST(TextFile, HostileTargetsAreRefusedAndNothingChanges) {
    Scratch s("targets");
    ASSERT_EQ(::mkfifo((s / "fifo").c_str(), 0600), 0);
    fs::create_directories(s.dir / "sub");
    fs::create_symlink("loop2", s.dir / "loop1");
    fs::create_symlink("loop1", s.dir / "loop2");
    fs::create_symlink("fifo", s.dir / "to-fifo");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {s / "fifo", "is a FIFO, not a regular file"},
        {s / "to-fifo", "is a FIFO, not a regular file"},
        {s / "sub", "is a directory, not a regular file"},
        {s / "loop1", "Too many levels of symbolic links"},
        {s / "missing/f.txt", "No such file or directory"},
        {"", "No such file or directory"},
    };
    auto listing = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(s.dir)) names.insert(e.path().filename().string());
        return names;
    };
    const auto before = listing();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TextFile::checkTarget(c.path, &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        error.clear();
        EXPECT_FALSE(TextFile::writeAtomic(c.path, "new", &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(fs::is_fifo(s.dir / "fifo"));
    EXPECT_TRUE(fs::is_symlink(s.dir / "to-fifo"));
}

// A fault at any step of the write leaves the old file whole and no trace;
// the error carries the system's text for the injected errno.
TEST(TextFile, AFaultAtAnyStepKeepsTheOldFile) {
    Scratch s("faults");
    const std::string file = s / "f.txt";
    ASSERT_TRUE(TextFile::writeAtomic(file, "old\r\n"));
    static TextFile::Step failing;
    static int failErrno;
    struct Case {
        TextFile::Step step;
        int err;
    };
    for (const Case& c : {Case{TextFile::Step::Read, EACCES}, Case{TextFile::Step::Create, EACCES}, Case{TextFile::Step::Write, ENOSPC},
                          Case{TextFile::Step::Sync, EIO}, Case{TextFile::Step::Close, EDQUOT},
                          Case{TextFile::Step::Rename, EXDEV}}) {
        failing = c.step;
        failErrno = c.err;
        TextFile::setFaultHook([](TextFile::Step step, const std::string&) { return step == failing ? failErrno : 0; });
        std::string error;
        if (c.step == TextFile::Step::Read) {  // an unreadable file, even for root
            std::string bytes;
            EXPECT_FALSE(TextFile::read(file, bytes, &error));
            EXPECT_EQ(error, std::strerror(c.err));
            TextFile::setFaultHook(nullptr);
            continue;
        }
        EXPECT_FALSE(TextFile::writeAtomic(file, "new", &error)) << c.err;
        EXPECT_EQ(error, std::strerror(c.err));
        error.clear();
        EXPECT_FALSE(TextFile::writeNew(s / "g.txt", "new", &error)) << c.err;
        EXPECT_EQ(error, std::strerror(c.err));
        TextFile::setFaultHook(nullptr);
        EXPECT_EQ(readAll(file), "old\r\n");
        EXPECT_FALSE(fs::exists(s.dir / "g.txt"));
        EXPECT_FALSE(leftTemporaryFiles(s.dir));
    }
}

// An existing file keeps its mode, and its owner and group where the process
// may set them (as root it may: the file of another user stays theirs).
TEST(TextFile, ModeAndOwnerAreKept) {
    Scratch s("mode");
    const std::string file = s / "f.dic";
    ASSERT_TRUE(TextFile::writeAtomic(file, "old"));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(TextFile::writeAtomic(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(readAll(file), "new");
}

TEST(TextFile, SymbolicLinkStaysALinkAndItsFileIsReplaced) {
    fs::path dir = fs::temp_directory_path() / ("bv-textfile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "real");
    ASSERT_TRUE(TextFile::writeAtomic((dir / "real" / "f.txt").string(), "old"));
    fs::create_symlink("real/f.txt", dir / "link.txt");

    ASSERT_TRUE(TextFile::writeAtomic((dir / "link.txt").string(), "new"));

    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readAll((dir / "real" / "f.txt").string()), "new");
    // A chain of links, and a link whose file does not exist yet: written through.
    fs::create_symlink("link.txt", dir / "chain.txt");
    ASSERT_TRUE(TextFile::writeAtomic((dir / "chain.txt").string(), "newer"));
    EXPECT_EQ(readAll((dir / "real" / "f.txt").string()), "newer");
    fs::create_symlink("real/g.txt", dir / "dangling.txt");
    ASSERT_TRUE(TextFile::writeAtomic((dir / "dangling.txt").string(), "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(readAll((dir / "real" / "g.txt").string()), "made");
    EXPECT_FALSE(leftTemporaryFiles(dir));
    EXPECT_FALSE(leftTemporaryFiles(dir / "real"));
    fs::remove_all(dir);
}

// Readers take whole regular files only: a FIFO with no writer would make the
// open wait for ever, /dev/zero would never end, a directory has no bytes.
TEST(TextFile, ReadRefusesWhatIsNoRegularFile) {
    fs::path dir = fs::temp_directory_path() / ("bv-textfile-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_TRUE(TextFile::writeAtomic((dir / "plain.txt").string(), "abc\r\n"));
    fs::create_symlink("plain.txt", dir / "link.txt");

    struct Case {
        std::string path;
        bool reads;
        std::string error;
    };
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    const Case cases[] = {
        {(dir / "fifo").string(), false, "is a FIFO, not a regular file"},
        {"/dev/zero", false, "is a character device, not a regular file"},
        {dir.string(), false, "is a directory, not a regular file"},
        {(dir / "missing").string(), false, "No such file or directory"},
        {(dir / "loop-a").string(), false, "Too many levels of symbolic links"},
        {(dir / "plain.txt").string(), true, ""},
        {(dir / "link.txt").string(), true, ""},
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        EXPECT_EQ(TextFile::read(c.path, bytes), c.reads) << c.path;
        std::string error;
        EXPECT_EQ(TextFile::read(c.path, bytes, &error), c.reads) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(bytes, c.reads ? "abc\r\n" : "") << c.path;
        EXPECT_EQ(TextFile::isReadableFile(c.path), c.reads) << c.path;
    }
    fs::remove_all(dir);
}

TEST(TextFile, ReadRefusesAFileOverTheLimit) {
    fs::path path = fs::temp_directory_path() / ("bv-textfile-big-" + std::to_string(::getpid()));
    ASSERT_TRUE(TextFile::writeAtomic(path.string(), std::string(1000, 'x')));
    std::string bytes;
    EXPECT_FALSE(TextFile::read(path.string(), bytes, 999));
    EXPECT_TRUE(bytes.empty());
    std::string error;
    EXPECT_FALSE(TextFile::read(path.string(), bytes, &error, 999));
    EXPECT_EQ(error, "is larger than 999 bytes");
    EXPECT_TRUE(TextFile::read(path.string(), bytes, 1000));
    EXPECT_EQ(bytes.size(), 1000u);
    fs::remove(path);
}

// A run killed between writing and renaming leaves a temporary file in the save
// directory; the next run removes it once it is old enough that nobody can
// still be writing it, and touches nothing else.
TEST(TextFile, StaleTemporaryFilesAreRemoved) {
    const fs::path dir = fs::temp_directory_path() / ("bv-stale-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const char* name : {".bv-tmp-a1B2c3", ".bv-dic-zzzzzz", ".bv-join-q1w2e3", ".bv-tmp-fresh1", "x3_000.003",
                             ".bv-notes", "keep.txt"}) {
        ASSERT_TRUE(TextFile::writeAtomic((dir / name).string(), "x"));
        if (std::string(name) != ".bv-tmp-fresh1") fs::last_write_time(dir / name, old);
    }
    EXPECT_EQ(TextFile::removeStaleTemporaries(dir.string()), 3);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".bv-tmp-fresh1", "x3_000.003", ".bv-notes", "keep.txt"}));
    fs::remove_all(dir);
}

// A writeNew killed between its rename and its link leaves a whole file that
// carries its name; the next cleaning puts it under that name when it is free,
// and removes it when another file has taken the name meanwhile.
TEST(TextFile, AFinishedFileLeftBehindIsKeptUnderItsName) {
    const fs::path dir = fs::temp_directory_path() / ("bv-finished-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    ASSERT_TRUE(TextFile::writeAtomic((dir / ".bv-new-a1B2c3-x3_000.003").string(), "3\t3\r\nABC\r\n"));
    ASSERT_TRUE(TextFile::writeAtomic((dir / ".bv-new-d4E5f6-x3_001.003").string(), "left"));
    ASSERT_TRUE(TextFile::writeAtomic((dir / "x3_001.003").string(), "taken"));
    ASSERT_TRUE(TextFile::writeAtomic((dir / ".bv-new-g7H8i9-x3_002.003").string(), "fresh"));
    fs::last_write_time(dir / ".bv-new-a1B2c3-x3_000.003", old);
    fs::last_write_time(dir / ".bv-new-d4E5f6-x3_001.003", old);

    EXPECT_EQ(TextFile::removeStaleTemporaries(dir.string()), 2);
    EXPECT_EQ(readAll((dir / "x3_000.003").string()), "3\t3\r\nABC\r\n");
    EXPECT_EQ(readAll((dir / "x3_001.003").string()), "taken");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"x3_000.003", "x3_001.003", ".bv-new-g7H8i9-x3_002.003"}));

    // writeNew itself leaves nothing beside the file it made.
    ASSERT_TRUE(TextFile::writeNew((dir / "x3_003.003").string(), "new"));
    std::size_t temporaries = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(".bv-") &&
            e.path().filename().string() != ".bv-new-g7H8i9-x3_002.003")
            ++temporaries;
    EXPECT_EQ(temporaries, 0u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bv
