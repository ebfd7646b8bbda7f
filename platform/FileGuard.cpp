#include "platform/FileGuard.h"

#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bv {

namespace fs = std::filesystem;

std::string resolvedPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    // Follow the name's own links by hand: weakly_canonical stops at a
    // dangling one, whose target is where a write would go.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code linkError;
        if (!fs::is_symlink(fs::symlink_status(p, linkError))) break;
        const fs::path target = fs::read_symlink(p, linkError);
        if (linkError) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(p, ec);
    return (ec ? p.lexically_normal() : resolved).string();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    const bool ea = ::stat(a.c_str(), &sa) == 0;
    const bool eb = ::stat(b.c_str(), &sb) == 0;
    if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (ea != eb) return false;
    return resolvedPath(a) == resolvedPath(b);
}

std::optional<FileSnapshot> FileSnapshot::take(const std::string& path, std::string* error) {
    FileSnapshot s;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return s;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return s;  // a dangling link
    std::string why;
    if (!TextFile::read(path, s.bytes, &why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    s.exists = true;
    return s;
}

std::string FileLock::lockPathOf(const std::string& target) {
    const fs::path p(resolvedPath(target));
    return (p.parent_path() / ("." + p.filename().string() + ".lock")).string();
}

FileLock::Result FileLock::acquire(const std::string& target, std::chrono::milliseconds wait, std::string* error) {
    release();
    const std::string path = lockPathOf(target);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO put in the lock's place
        // is refused at once instead of followed or waited on.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (error) *error = path + ": " + std::strerror(errno);
            return Result::Failed;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            if (error) *error = path + " " + std::string(TextFile::kindName(held.st_mode)) + ", not a lock file";
            ::close(fd);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file as it let go: the lock held
            // is then on a name nobody else will open. Start again.
            struct stat named {};
            if (::stat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
                fd_ = fd;
                path_ = path;
                return Result::Locked;
            }
            ::close(fd);
            continue;
        }
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR) {
            if (error) *error = path + ": " + std::strerror(err);
            return Result::Failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) return Result::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Removed while still held, so that a waiter that opened it retries on a new one.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace bv
