#pragma once
// TextFile: whole-file reading and safe writing shared by every file format.
//
// Formats are Windows-1252 text. Readers accept CRLF and LF line ends; writers
// use CRLF, as the formats' own program writes them, so that files made here
// read back byte for byte wherever the formats are read.
//
// Every file the programs write goes through writeAtomic or writeNew:
// - only regular files are written: a target that is a directory, a device
//   (such as /dev/null or /dev/sda), a FIFO or a socket is refused, and the
//   error names its kind (renaming over a device would put a plain file where
//   the device was; writing into a FIFO waits for a reader for ever);
// - the bytes go to a temporary file in the target's directory, which is
//   written, flushed and fsync'ed; every step is checked (a full disk is an
//   error) and the temporary file is then renamed over the target, so the
//   target is either whole and new or exactly as it was;
// - a target that exists keeps its mode, and its owner and group where this
//   process may set them (root may; others keep at least the group when they
//   belong to it); a new file gets 0666 less the umask;
// - a target that is a symbolic link (or a chain of them) keeps its link: the
//   file it names is replaced, or made when the link dangles. A loop of links
//   is an error ("Too many levels of symbolic links");
// - an existing target this process may not write (mode 0444 for a normal
//   user) is refused rather than replaced behind its back.
//
// Readers take regular files only and never wait: a FIFO, a device or a
// directory is refused at once, with its kind in the error.
//
// Tests may install a fault hook that makes any step fail with a chosen errno
// (a full disk, an unreadable file when the tests run as root).
//
// Threads: no state of its own apart from the fault hook (set it before other
// threads use this); callable from any thread (for different files).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

inline constexpr std::string_view kLineEnd = "\r\n";

struct TextFile {
    // Whole files are read into memory; nothing the program reads comes near this.
    static constexpr std::size_t kMaxReadSize = std::size_t{1} << 30;
    // False (and `bytes` empty) when the file cannot be opened or read, is no
    // regular file (a directory, a device such as /dev/zero, a FIFO: reading
    // those would never end or would wait for a writer), or is larger than `maxBytes`.
    static bool read(const std::string& path, std::string& bytes, std::size_t maxBytes = kMaxReadSize);
    // The same, with the reason of a failure in `error` (the system's own text,
    // "is a FIFO, not a regular file", "is larger than N bytes").
    static bool read(const std::string& path, std::string& bytes, std::string* error,
                     std::size_t maxBytes = kMaxReadSize);
    // True when `path` names a regular file this process can open for reading.
    static bool isReadableFile(const std::string& path);
    // Splits at LF; a CR before the LF is dropped; a last line without LF counts.
    static std::vector<std::string> splitLines(std::string_view bytes);
    // False (and the target untouched) when anything fails, with the reason in
    // `error` (errno's text, or the kind of a target that is no regular file).
    static bool writeAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Like writeAtomic, but fails when `path` already exists (no overwrite, no race).
    static bool writeNew(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // True when writeAtomic may be tried on `path`: it does not exist, or it is
    // (or links to) a regular file; its directory exists. Otherwise false with
    // the reason. Lets a command refuse a bad output before its work starts.
    static bool checkTarget(const std::string& path, std::string* error = nullptr);
    // "a directory", "a FIFO", "a character device", "a block device",
    // "a socket" or "a regular file" for a st_mode.
    static std::string_view kindName(unsigned mode);

    // The steps a fault hook can make fail.
    enum class Step { Read, Create, Write, Sync, Close, Rename };
    // Answers the errno a step on `path` should fail with, or 0 to let it run.
    using FaultHook = int (*)(Step step, const std::string& path);
    // Installs `hook` (nullptr removes it). For tests.
    static void setFaultHook(FaultHook hook);

    // The temporary files the writers above (and the dictionary commands) make
    // beside their target start with this; a process killed between writing
    // and renaming leaves one behind.
    static constexpr std::string_view kTempPrefix = ".bv-";
    // writeNew renames its whole temporary file to ".bv-new-XXXXXX-NAME"
    // before it links it to NAME.
    static constexpr std::string_view kFinishedPrefix = ".bv-new-";
    // Removes from `dir` (not its subdirectories) the temporary files older
    // than `minutes`: no write lasts that long, so nobody is still writing
    // them. A whole file writeNew was killed before linking (".bv-new-…",
    // older than a minute) is kept under its proper name when that is still
    // free, else removed. Answers how many temporary files went.
    static int removeStaleTemporaries(const std::string& dir, int minutes = 10);
};

}  // namespace bv
