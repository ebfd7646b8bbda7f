#include "platform/TextFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv {

namespace {

std::atomic<TextFile::FaultHook> gFaultHook{nullptr};

// The errno the fault hook asks `step` on `path` to fail with, or 0.
int injected(TextFile::Step step, const std::string& path) {
    TextFile::FaultHook hook = gFaultHook.load(std::memory_order_relaxed);
    return hook ? hook(step, path) : 0;
}

void setError(std::string* error, std::string_view text) {
    if (error) *error = std::string(text);
}

void setErrno(std::string* error, int err) { setError(error, std::strerror(err)); }

std::string notRegular(unsigned mode) {
    return "is " + std::string(TextFile::kindName(mode)) + ", not a regular file";
}

// Opens `path` for reading only when it is a regular file. O_NONBLOCK keeps the
// open from waiting for a writer when the name is a FIFO; it is cleared again
// once the file is known to be regular. -1 (nothing open, reason in `error`) otherwise.
int openRegular(const std::string& path, struct stat& st, std::string* error) {
    if (int err = injected(TextFile::Step::Read, path)) {
        setErrno(error, err);
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setErrno(error, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        setErrno(error, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, notRegular(st.st_mode));
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string_view TextFile::kindName(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    case S_IFLNK: return "a symbolic link";
    default: return "a regular file";
    }
}

void TextFile::setFaultHook(FaultHook hook) { gFaultHook.store(hook); }

bool TextFile::read(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    return read(path, bytes, nullptr, maxBytes);
}

bool TextFile::read(const std::string& path, std::string& bytes, std::string* error, std::size_t maxBytes) {
    bytes.clear();
    struct stat st {};
    int fd = openRegular(path, st, error);
    if (fd < 0) return false;
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    bool ok = static_cast<std::uintmax_t>(st.st_size) <= maxBytes;
    if (!ok) setError(error, tooLarge);
    if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            setErrno(error, errno);
            ok = false;
            break;
        }
        // The file may grow while it is read; the limit holds for what is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            setError(error, tooLarge);
            ok = false;
        } else {
            bytes.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool TextFile::isReadableFile(const std::string& path) {
    struct stat st {};
    int fd = openRegular(path, st, nullptr);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::vector<std::string> TextFile::splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        size_t e = end;
        if (e > start && bytes[e - 1] == '\r') --e;
        lines.emplace_back(bytes.substr(start, e - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {

// errno of the failed write, 0 when all bytes went out.
int writeAll(int fd, std::string_view bytes, const std::string& path) {
    if (int err = injected(TextFile::Step::Write, path)) return err;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;
        p += w;
        left -= static_cast<size_t>(w);
    }
    return 0;
}

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links from `path` to the name the chain ends at, which may
// not exist yet (a dangling link makes its file). 0, or the errno that stops it.
int resolveLinks(const std::string& path, std::string& out) {
    std::string p = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            out = p;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = p;
            return 0;
        }
        std::string link(4096, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        link.resize(static_cast<std::size_t>(n));
        p = link.starts_with('/') ? link : directoryOf(p) + "/" + link;
    }
    return ELOOP;
}

// Where writeAtomic writes for `path`, and what was there (exists false when
// nothing). False with the reason when it may not be written.
bool prepareTarget(const std::string& path, std::string& target, struct stat& st, bool& exists, std::string* error) {
    exists = false;
    if (path.empty()) {
        setErrno(error, ENOENT);
        return false;
    }
    if (int err = resolveLinks(path, target)) {
        setErrno(error, err);
        return false;
    }
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            setError(error, notRegular(st.st_mode));
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) {
            setErrno(error, errno);
            return false;
        }
        exists = true;
        return true;
    }
    if (errno != ENOENT) {
        setErrno(error, errno);
        return false;
    }
    struct stat dir {};
    const std::string d = directoryOf(target);
    if (::stat(d.c_str(), &dir) != 0) {
        setErrno(error, errno);
        return false;
    }
    if (!S_ISDIR(dir.st_mode)) {
        setErrno(error, ENOTDIR);
        return false;
    }
    return true;
}

// Writes `bytes` to a new temporary file beside `target` and makes it durable.
// Takes the mode and owner of `old` when given. False (nothing left) on failure.
bool writeTemp(const std::string& target, std::string_view bytes, const struct stat* old, std::string& tmp,
               std::string* error) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    const std::string dir = directoryOf(target);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        unsigned long long v = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               (static_cast<unsigned long long>(::getpid()) << 20) ^
                               (static_cast<unsigned long long>(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ull);
        std::string name = dir + "/.bv-tmp-";
        for (int i = 0; i < 6; ++i, v /= 62) name.push_back(kLetters[v % 62]);
        if (int err = injected(TextFile::Step::Create, target)) {
            setErrno(error, err);
            return false;
        }
        // 0666 here lets the umask decide the mode of a new file, as for any other program.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) tmp = name;
        else if (errno != EEXIST) {
            setErrno(error, errno);
            return false;
        }
    }
    if (fd < 0) {
        setErrno(error, EEXIST);
        return false;
    }
    int err = writeAll(fd, bytes, target);
    if (!err && old) {
        // The owner first: a change of owner clears set-id bits the mode then restores.
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
            static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old->st_gid));
        ::fchmod(fd, old->st_mode & 07777);
    }
    if (!err) err = injected(TextFile::Step::Sync, target);
    if (!err && ::fsync(fd) != 0) err = errno;
    int closeErr = injected(TextFile::Step::Close, target);
    if (::close(fd) != 0 && !closeErr) closeErr = errno;
    if (!err) err = closeErr;
    if (err) {
        setErrno(error, err);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Makes a rename in `dir` durable; a failure here loses nothing written.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool TextFile::checkTarget(const std::string& path, std::string* error) {
    std::string target;
    struct stat st {};
    bool exists = false;
    return prepareTarget(path, target, st, exists, error);
}

bool TextFile::writeAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    std::string target;
    struct stat st {};
    bool exists = false;
    if (!prepareTarget(path, target, st, exists, error)) return false;
    std::string tmp;
    if (!writeTemp(target, bytes, exists ? &st : nullptr, tmp, error)) return false;
    int err = injected(Step::Rename, target);
    if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        setErrno(error, err);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(directoryOf(target));
    return true;
}

bool TextFile::writeNew(const std::string& path, std::string_view bytes, std::string* error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        setErrno(error, EEXIST);
        return false;
    }
    std::string tmp;
    if (!writeTemp(path, bytes, nullptr, tmp, error)) return false;
    // The whole file is renamed to a name that carries its own, so that a
    // process killed before the link below leaves a file the next cleaning
    // can still put under its name (removeStaleTemporaries).
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string done = tmp;
    done.replace(done.rfind(".bv-tmp-"), 8, std::string(kFinishedPrefix));
    done += "-" + base;
    if (::rename(tmp.c_str(), done.c_str()) == 0) tmp = done;
    // link() fails with EEXIST when the name is taken, so two writers never
    // share a name and a finished file appears whole.
    int err = injected(Step::Rename, path);
    if (!err && ::link(tmp.c_str(), path.c_str()) != 0) err = errno;
    ::unlink(tmp.c_str());
    if (err) {
        setErrno(error, err);
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

int TextFile::removeStaleTemporaries(const std::string& dir, int minutes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto limit = fs::file_time_type::clock::now() - std::chrono::minutes(minutes);
    int removed = 0;
    for (fs::directory_iterator it(dir.empty() ? std::string(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code e;
        // ".bv-new-XXXXXX-NAME": a whole file that writeNew did not get to
        // link to NAME. It is kept under NAME when that is still free (a
        // finished crossword is not thrown away), else removed. Its writer
        // links within moments of the rename, so a minute is old enough.
        if (name.starts_with(kFinishedPrefix) && name.size() > kFinishedPrefix.size() + 8 &&
            name[kFinishedPrefix.size() + 6] == '-') {
            if (!it->is_regular_file(e) || e ||
                it->last_write_time(e) > fs::file_time_type::clock::now() - std::chrono::minutes(std::min(minutes, 1)))
                continue;
            const fs::path proper = it->path().parent_path() / name.substr(kFinishedPrefix.size() + 7);
            if (::link(it->path().c_str(), proper.c_str()) != 0 && errno != EEXIST) continue;
            if (fs::remove(it->path(), e)) ++removed;
            continue;
        }
        // ".bv-<kind>-XXXXXX", as mkstemp names them.
        if (!name.starts_with(kTempPrefix) || name.size() < 12 || name[name.size() - 7] != '-') continue;
        if (!it->is_regular_file(e) || it->last_write_time(e) > limit || e) continue;
        if (fs::remove(it->path(), e)) ++removed;
    }
    return removed;
}

}  // namespace bv
