#pragma once
// FileGuard: what programs that replace a file someone else may also write
// need besides TextFile's safe write:
// - sameFile: whether two names lead to one file (same inode for files that
//   exist, the same resolved path for names still to be made), so that a
//   command never writes one output over an input or over another output;
// - FileSnapshot: the bytes a file had when it was read (or that it was
//   missing), to notice that another program replaced it before writing over it;
// - FileLock: an exclusive lock that cooperating writers of one file take
//   around read-check-write, held on a lock file beside it (".NAME.lock",
//   made and removed by the holder), since the file itself is replaced by a
//   rename at every save.
//
// Failure: reasons come back as the system's text. A lock file that is no
// regular file (a FIFO, a directory put in its place) is refused, never
// waited on. Nothing throws.
//
// Threads: no shared state; one FileLock belongs to one thread. flock locks
// exclude other processes and other FileLocks of this process alike.
#include <chrono>
#include <optional>
#include <string>

namespace bv {

// The path `path` leads to once every symbolic link (of the name itself and
// of its folders) is followed, made absolute; for a name that does not exist
// yet, the path it would be made at. A loop of links leaves the path as it is.
std::string resolvedPath(const std::string& path);

// True when `a` and `b` name one file: both exist and are the same inode
// (hard links, links, "./x" and "x" alike), or neither exists and both
// resolve to the same path.
bool sameFile(const std::string& a, const std::string& b);

struct FileSnapshot {
    bool exists = false;
    std::string bytes;

    // The file as it is now. nullopt with the reason when it exists but cannot
    // be read (no regular file, no permission).
    static std::optional<FileSnapshot> take(const std::string& path, std::string* error = nullptr);
    bool operator==(const FileSnapshot&) const = default;
};

class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // The lock file of `target`: ".NAME.lock" in its folder.
    static std::string lockPathOf(const std::string& target);

    enum class Result { Locked, Busy, Failed };
    // Takes the lock of `target`, trying for up to `wait` while another holds
    // it. Busy when the wait ran out, Failed (reason in `error`) when the lock
    // file cannot be made or is no regular file.
    Result acquire(const std::string& target, std::chrono::milliseconds wait, std::string* error = nullptr);
    // Removes the lock file and lets go; nothing when not held.
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace bv
