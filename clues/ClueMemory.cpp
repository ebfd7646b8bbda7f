/*
 * Implements ClueMemory on one SQLite connection, with a small Statement wrapper for prepared
 * statements and a streaming CsvReader for import. open() checks the path with stat and access,
 * connects read-write or read-only, and has inspect() judge the file before anything is written;
 * only then does it switch to write-ahead logging, create the schema and run a quick check. db_,
 * path_, readOnly_ and hasTable_ are set by open() and read by every later call, so open() must
 * succeed first. Each write holds a BEGIN IMMEDIATE transaction and rolls it back on any failure.
 */
#include "clues/ClueMemory.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace bv {

namespace fs = std::filesystem;

namespace {

// Stores the reason only when the caller passed a slot for it, and always answers false so callers
// can write `return fail(...)`.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A prepared statement that finalizes itself.
class Statement {
public:
    // The prepare result is kept so that ok() can be checked before any step; finalizing a
    // statement that failed to prepare is a no-op in SQLite.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK; }
    int code() const { return rc_; }
    // Binds text that lives until the statement has been stepped.
    void bind(int i, std::string_view s) {
        // An empty view may have no data pointer, which SQLite would bind as NULL.
        sqlite3_bind_text(st_, i, s.empty() ? "" : s.data(), static_cast<int>(s.size()), nullptr);
    }
    void bind(int i, long long v) { sqlite3_bind_int64(st_, i, v); }
    // The step result replaces the prepare result, so code() after a failed step reports the
    // step's error; count() relies on this when it calls describe(q.code()).
    int step() { return rc_ = sqlite3_step(st_); }
    // Bindings are cleared as well, so a row cannot inherit a value from the previous row if one
    // of its binds were left out.
    void reset() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    // SQL NULL gives an empty string; the length comes from sqlite3_column_bytes, so bytes after
    // an embedded NUL are kept.
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(st_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st_, col)))
                 : std::string();
    }
    long long integer(int col) const { return sqlite3_column_int64(st_, col); }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The tables, the index and user_version 1 are written in one transaction, so the file never shows
// version 1 with only part of the schema. The UNIQUE column list is the conflict target of both
// upserts below.
constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS clue(id INTEGER PRIMARY KEY, word TEXT NOT NULL, language TEXT NOT NULL,"
    " clue TEXT NOT NULL, crossword TEXT NOT NULL, date TEXT NOT NULL,"
    " UNIQUE(word, language, clue, crossword));"
    "CREATE INDEX IF NOT EXISTS clue_by_word ON clue(word, date);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// The columns of the clue table, in order.
constexpr const char* kColumns[] = {"id", "word", "language", "clue", "crossword", "date"};

// A file name as an SQLite URI path (RFC 3986: '%', '?' and '#' escaped).
std::string uriPath(const std::string& path) {
    // Absolute, so the URI names the same file as the plain path did. Bytes below 0x21, from 0x7F
    // up, and '%', '?' and '#' become %XX in capital hex: "a b#" gives "a%20b%23". A multi-byte
    // UTF-8 character is escaped one byte at a time.
    std::string out = "file:";
    const std::string abs = fs::absolute(path).string();
    for (char c : abs) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || b < 0x21 || b >= 0x7F) {
            // Room for "%XX" and its terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// A field starting with one of these counts as a possible formula, both for neutralised() and for
// restored().
bool formulaStart(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// Quotes a field only when it holds a comma, a quote, CR or LF, doubling each inner quote: a"b
// becomes "a""b"; plain text passes unchanged.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// RFC 4180 rows read from a file in pieces, one row at a time; a row may
// span lines inside quotes. `line` is the line its row starts on.
class CsvReader {
public:
    // Borrows the FILE; the caller closes it.
    explicit CsvReader(std::FILE* file) : file_(file) {}
    // Open means the file ended inside a quoted field; TooLong means the row passed kMaxCsvRow
    // bytes.
    enum class Result { Row, End, Open, TooLong, ReadError };
    // Collects characters into `field` and pushes each finished field to `row`. A row ends at an
    // unquoted CR, LF or CRLF, or at end of file. fieldStarted lets a row of empty fields, such as
    // a lone comma giving ["", ""], count as a row while an empty line does not.
    Result next(std::vector<std::string>& row, size_t& line) {
        row.clear();
        std::string field;
        bool quoted = false, fieldStarted = false;
        // Counts every byte of the row, quotes and separators included.
        size_t bytes = 0;
        line = line_;
        for (;;) {
            int c = get();
            if (c == EOF) {
                if (std::ferror(file_)) return Result::ReadError;
                if (quoted) return Result::Open;
                // A last row without a line break is still returned; a file ending in a line break
                // answers End on the next call.
                if (fieldStarted || !field.empty() || !row.empty()) {
                    row.push_back(std::move(field));
                    return Result::Row;
                }
                return Result::End;
            }
            // Checked before the byte is used: a row of exactly kMaxCsvRow bytes passes, and one
            // byte more fails.
            if (++bytes > ClueMemory::kMaxCsvRow) return Result::TooLong;
            const char ch = static_cast<char>(c);
            // Line breaks inside quotes are counted too, so later rows still report their real
            // line.
            if (ch == '\n') ++line_;
            if (quoted) {
                // Inside quotes, "" is one literal quote and a single quote closes the field; any
                // text after it up to the comma is appended unquoted, so "ab"c reads as abc.
                if (ch == '"') {
                    if (peek() == '"') {
                        get();
                        field += '"';
                    } else {
                        quoted = false;
                    }
                } else {
                    field += ch;
                }
            } else if (ch == '"' && field.empty()) {
                quoted = true;
                fieldStarted = true;
            } else if (ch == ',') {
                row.push_back(std::move(field));
                field.clear();
                fieldStarted = true;
            } else if (ch == '\n' || ch == '\r') {
                // CRLF is taken as one line break, and its LF is counted here because it never
                // reaches the counter above; a lone CR ends the row without advancing the line
                // number.
                if (ch == '\r' && peek() == '\n') {
                    get();
                    ++line_;
                }
                if (fieldStarted || !field.empty() || !row.empty()) {
                    row.push_back(std::move(field));
                    return Result::Row;
                }
                line = line_;  // an empty line: the row starts on the next
                // Blank lines do not count toward the row's byte limit.
                bytes = 0;
            } else {
                field += ch;
                fieldStarted = true;
            }
        }
    }

private:
    // Refills the buffer when it is used up; EOF covers both the end of the file and a read error,
    // which next() tells apart with ferror.
    int get() {
        if (at_ == size_ && !fill()) return EOF;
        return static_cast<unsigned char>(buf_[at_++]);
    }
    // Like get() but leaves the byte in place for the next get().
    int peek() {
        if (at_ == size_ && !fill()) return EOF;
        return static_cast<unsigned char>(buf_[at_]);
    }
    // A short or failed fread leaves size_ at 0 and answers false.
    bool fill() {
        size_ = std::fread(buf_, 1, sizeof buf_, file_);
        at_ = 0;
        return size_ > 0;
    }
    std::FILE* file_;
    char buf_[16384];
    size_t at_ = 0, size_ = 0;
    size_t line_ = 1;
};

}  // namespace

// Releases the connection; an object that was never opened has nothing to close.
ClueMemory::~ClueMemory() { close(); }

// XDG_DATA_HOME is used only when it is absolute: with XDG_DATA_HOME=data the HOME path is chosen.
// The empty answer makes open() fail with its "HOME is not set" reason.
std::string ClueMemory::defaultPath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/brisvane/clues.sqlite";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/brisvane/clues.sqlite";
    return {};
}

// UTC seconds in the fixed-width format that validDate() accepts, so plain string comparison
// orders these dates in time; the 20 characters fit the buffer.
std::string ClueMemory::now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Works on Windows-1252 bytes, where each letter is one byte, then converts back to UTF-8. For
// example " ab c " becomes "AB C".
std::string ClueMemory::normalWord(std::string_view utf8) {
    std::string s = Cp1252::fromUtf8(utf8);
    std::string out;
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
        // ASCII small letters move down by 32 to their capitals: 'a' (0x61) becomes 'A' (0x41).
        if (b >= 'a' && b <= 'z')
            b = static_cast<unsigned char>(b - 32);
        else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
            b = static_cast<unsigned char>(b - 32);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            b = static_cast<unsigned char>(b - 16);
        else if (b == 0xFF)
            b = 0x9F;
        out += static_cast<char>(b);
    }
    // Only spaces are trimmed, not tabs; a word of spaces alone becomes "", which every writer
    // skips.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For "  AB C " first is 2 and the last non-space is at 5, so substr(2, 4) keeps "AB C".
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return Cp1252::toUtf8(out);
}

// Extended codes are masked to their primary code: SQLITE_BUSY_SNAPSHOT (517) & 0xff is 5,
// SQLITE_BUSY, and is reported as locked. The message comes from the connection when there is one,
// otherwise from the code alone.
std::string ClueMemory::describe(int code) const {
    const int primary = code & 0xff;
    std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "the clue memory " + path_ + " is locked by another program (" + what + ")";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return "the clue memory " + path_ + " is damaged (" + what + ")";
    return "the clue memory " + path_ + ": " + what;
}

// sqlite3_exec runs every statement in `sql`, which lets kSchema be run in one call.
bool ClueMemory::exec(const char* sql, std::string* error) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(error, describe(rc));
    return true;
}

// sqlite3_open_v2 may return a handle even on failure; its message is taken and then the handle is
// closed. db_ is set only on success, and the busy time-out then covers every later statement on
// it.
bool ClueMemory::connect(const std::string& target, int flags, int busyMillis, std::string* error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = "the clue memory " + path_ + " cannot be opened (" +
                          (db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc))) + ")";
        sqlite3_close(db);
        return fail(error, std::move(why));
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busyMillis);
    return true;
}

// Reads the version and the tables; writes nothing.
bool ClueMemory::inspect(std::string* error) {
    int version = 0;
    {
        Statement v(db_, "PRAGMA user_version");
        if (!v.ok()) return fail(error, describe(v.code()));
        if (const int rc = v.step(); rc != SQLITE_ROW) return fail(error, describe(rc));
        version = static_cast<int>(v.integer(0));
    }
    std::vector<std::string> others;
    // Reset first, because inspect() runs twice when open() falls back to an immutable connection.
    hasTable_ = false;
    {
        // SQLite's own sqlite_ tables are skipped; any other table or view, even one, marks the
        // file as foreign.
        Statement t(db_, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name");
        if (!t.ok()) return fail(error, describe(t.code()));
        int rc;
        while ((rc = t.step()) == SQLITE_ROW) {
            const std::string name = t.text(0);
            if (name == "clue") hasTable_ = true;
            else if (name.rfind("sqlite_", 0) != 0) others.push_back(name);
        }
        if (rc != SQLITE_DONE) return fail(error, describe(rc));
    }
    const std::string untouched = "; it is left untouched";
    if (version > kSchemaVersion)
        return fail(error, "the clue memory " + path_ + " was made by a newer version of the program (schema " +
                               std::to_string(version) + "; this one knows " + std::to_string(kSchemaVersion) + ")" +
                               untouched);
    if (version < 0) return fail(error, "the clue memory " + path_ + " has an unknown schema version" + untouched);
    // The refusal names at most the first five foreign tables, in name order.
    auto foreign = [&] {
        std::string names;
        for (size_t i = 0; i < others.size() && i < 5; ++i) names += (i ? ", " : "") + others[i];
        return fail(error, "the clue memory " + path_ + " is another program's database, not a clue memory" +
                               (names.empty() ? std::string() : " (it holds the tables " + names + ")") + untouched);
    };
    // Accepted: version 0 without a clue table (a new or empty file, given its schema later) and
    // version 1 with a clue table of exactly the expected columns. Any other mix is foreign, e.g.
    // version 0 with a clue table, which kSchema never leaves behind.
    if (!others.empty()) return foreign();
    if (version == 0 && hasTable_) return foreign();
    if (version == kSchemaVersion) {
        if (!hasTable_) return foreign();
        Statement cols(db_, "PRAGMA table_info(clue)");
        size_t i = 0;
        bool same = cols.ok();
        // Compares only column names (field 1 of table_info), in order and not their types; an
        // extra column fails the first test and a missing one leaves i below six.
        while (same && cols.step() == SQLITE_ROW) {
            same = i < std::size(kColumns) && cols.text(1) == kColumns[i];
            ++i;
        }
        if (!same || i != std::size(kColumns)) return foreign();
    }
    return true;
}

bool ClueMemory::open(const std::string& path, std::string* error, int busyMillis) {
    // Closing first lets one object be reopened on another file.
    close();
    path_ = path;
    readOnly_ = false;
    hasTable_ = false;
    if (path.empty()) return fail(error, "no place for the clue memory (HOME is not set)");
    // Only a regular file (or a new one) is a clue memory: a FIFO would wait.
    struct stat st {};
    // stat runs before SQLite sees the path, so a FIFO or directory is refused without being
    // opened.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return fail(error, "the clue memory " + path + " is " + std::string(TextFile::kindName(st.st_mode)) +
                               ", not a database file; it is left untouched");
    std::error_code ec;
    fs::path dir = fs::path(path).parent_path();
    // A bare file name has no parent, so its folder is the current one.
    if (dir.empty()) dir = ".";
    // An error is kept in ec rather than thrown; the access() checks below report an unusable
    // folder.
    if (!exists) fs::create_directories(dir, ec);
    // Writable only when the file and its folder (for the log beside it) are.
    const bool canWrite =
        ::access(dir.c_str(), W_OK | X_OK) == 0 && (!exists || ::access(path.c_str(), W_OK) == 0);
    if (!exists && !canWrite)
        return fail(error, "the clue memory " + path + " cannot be made (" + std::strerror(errno) + ")");
    if (!exists && ::access(dir.c_str(), W_OK | X_OK) != 0)
        return fail(error, "the clue memory " + path + " cannot be made");
    // An existing file that the process cannot write, or whose folder it cannot write, is opened
    // read-only.
    if (canWrite) {
        if (!connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyMillis, error)) return false;
    } else {
        readOnly_ = true;
        if (!connect(path, SQLITE_OPEN_READONLY, busyMillis, error)) return false;
    }
    std::string why;
    // Any failure other than the read-only case below is returned with the first reason.
    if (!inspect(&why)) {
        const int code = sqlite3_errcode(db_) & 0xff;
        const bool cannotOpen = readOnly_ && (code == SQLITE_CANTOPEN || code == SQLITE_READONLY);
        close();
        if (!cannotOpen) return fail(error, why);
        // A read-only memory in write-ahead-log mode whose folder cannot take
        // the shared-memory file: read it as a file nobody changes.
        readOnly_ = true;
        // With immutable=1 SQLite takes no locks and needs no shared-memory file, so a folder that
        // cannot take one still allows reading.
        if (!connect(uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busyMillis, error))
            return false;
        if (!inspect(error)) {
            close();
            return false;
        }
    }
    if (!readOnly_) {
        // Readers never wait for a writer in write-ahead-log mode. A memory
        // that cannot switch now (another program has it open) stays as it is.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // Only a writable file without a clue table gets the schema; ROLLBACK ends the transaction
        // if kSchema failed after its BEGIN.
        if (!hasTable_) {
            if (!exec(kSchema, error)) {
                exec("ROLLBACK", nullptr);
                close();
                return false;
            }
            hasTable_ = true;
        }
    }
    // An empty read-only file has no table to check. quick_check answers one row "ok" when it
    // finds nothing; otherwise the first row describes the first problem.
    if (hasTable_) {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != "ok") {
            const std::string detail = check.ok() ? check.text(0) : describe(check.code());
            close();
            return fail(error, "the clue memory " + path + " is damaged (" + detail + ")");
        }
    }
    return true;
}

// Every write method passes through here, so a read-only memory answers that saving is off before
// touching the file.
bool ClueMemory::writable(std::string* error) {
    if (!db_) return fail(error, "the clue memory is not open");
    if (readOnly_)
        return fail(error, "the clue memory " + path_ + " is read-only (it cannot be written here): saving clues is off");
    return true;
}

// readOnly_ and path_ are kept, so readOnly() and path() still describe the last open after close.
void ClueMemory::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    hasTable_ = false;
}

// Runs inside the caller's transaction. The upsert moves a repeated record's date only forward,
// since the fixed-width dates compare as strings. Every undated record of one batch shares one
// stamp, and the hook's position counts skipped records too.
bool ClueMemory::writeAll(const std::vector<ClueRecord>& records, std::string* error) {
    Statement ins(db_,
                  "INSERT INTO clue(word, language, clue, crossword, date) VALUES(?1, ?2, ?3, ?4, ?5)"
                  " ON CONFLICT(word, language, clue, crossword) DO UPDATE SET date = excluded.date"
                  " WHERE excluded.date > clue.date");
    if (!ins.ok()) return fail(error, describe(ins.code()));
    const std::string stamp = now();
    for (size_t i = 0; i < records.size(); ++i) {
        const ClueRecord& r = records[i];
        const std::string word = normalWord(r.word);
        if (word.empty() || r.clue.empty()) continue;
        ins.bind(1, word);
        ins.bind(2, r.language);
        ins.bind(3, r.clue);
        ins.bind(4, r.crossword);
        // Both the stamp and the record's date outlive the step, as bind() requires.
        ins.bind(5, r.date.empty() ? std::string_view(stamp) : std::string_view(r.date));
        const int rc = ins.step();
        ins.reset();
        if (rc != SQLITE_DONE) return fail(error, describe(rc));
        if (hook_ && !hook_(i)) return fail(error, "the clue memory " + path_ + ": write stopped");
    }
    return true;
}

// BEGIN IMMEDIATE takes the write lock before the first row, so waiting for another writer happens
// there and not in the middle of the batch; a failed COMMIT is rolled back as well.
bool ClueMemory::remember(const std::vector<ClueRecord>& records, std::string* error) {
    if (!writable(error)) return false;
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    if (!writeAll(records, error)) {
        exec("ROLLBACK", nullptr);
        return false;
    }
    if (!exec("COMMIT", error)) {
        exec("ROLLBACK", nullptr);
        return false;
    }
    return true;
}

// Rows arrive newest first (on equal dates the later id first), so the first record of each clue
// text is its latest. Repeats are dropped and do not count toward `limit`. With limit 0 nothing is
// stepped and rc stays 0, which the error check below allows.
std::vector<ClueRecord> ClueMemory::lookup(std::string_view word, std::string_view language, size_t limit,
                                           std::string* error) {
    std::vector<ClueRecord> out;
    if (!db_) {
        fail(error, "the clue memory is not open");
        return out;
    }
    if (!hasTable_) return out;
    Statement q(db_,
                "SELECT word, language, clue, crossword, date FROM clue WHERE word = ?1 AND (?2 = '' OR language = ?2)"
                " ORDER BY date DESC, id DESC");
    if (!q.ok()) {
        fail(error, describe(q.code()));
        return out;
    }
    const std::string w = normalWord(word);
    q.bind(1, w);
    // An empty `language` binds "", and the ?2 = '' test then matches every language.
    q.bind(2, language);
    std::set<std::string> seen;
    int rc = 0;
    while (out.size() < limit && (rc = q.step()) == SQLITE_ROW) {
        ClueRecord r{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
        if (seen.insert(r.clue).second) out.push_back(std::move(r));
    }
    // A failed step still returns the records gathered before it, along with the reason.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != 0) fail(error, describe(rc));
    return out;
}

// Without a clue table, as in an empty read-only file, the count is 0 without a query.
long long ClueMemory::count(std::string* error) {
    if (!db_) {
        fail(error, "the clue memory is not open");
        return 0;
    }
    if (!hasTable_) return 0;
    Statement q(db_, "SELECT COUNT(*) FROM clue");
    if (!q.ok() || q.step() != SQLITE_ROW) {
        fail(error, describe(q.code()));
        return 0;
    }
    return q.integer(0);
}

bool ClueMemory::forget(std::string_view word, std::string_view clue, size_t* removed, std::string* error) {
    if (removed) *removed = 0;
    if (!writable(error)) return false;
    // Read-only is checked before the missing table, so a read-only memory still answers that
    // saving is off.
    if (!hasTable_) return true;  // nothing was ever stored
    Statement q(db_, "DELETE FROM clue WHERE word = ?1 AND clue = ?2");
    if (!q.ok()) return fail(error, describe(q.code()));
    const std::string w = normalWord(word);
    q.bind(1, w);
    q.bind(2, clue);
    const int rc = q.step();
    if (rc != SQLITE_DONE) return fail(error, describe(rc));
    // sqlite3_changes counts the rows this DELETE removed, across all languages and crosswords.
    if (removed) *removed = static_cast<size_t>(sqlite3_changes(db_));
    return true;
}

// "=SUM(A1)" becomes "'=SUM(A1)" and "'=x" becomes "''=x"; "'a" and "'" stay as they are.
std::string ClueMemory::neutralised(const std::string& field) {
    if (field.empty()) return field;
    if (formulaStart(field[0]) || (field[0] == '\'' && field.size() > 1 && (formulaStart(field[1]) || field[1] == '\'')))
        return "'" + field;
    return field;
}

// Strips exactly the quote neutralised() adds: "''=x" gives "'=x" and "'=SUM(A1)" gives
// "=SUM(A1)", while "'a" stays "'a", so each field comes back unchanged.
std::string ClueMemory::restored(std::string field) {
    if (field.size() > 1 && field[0] == '\'' && (formulaStart(field[1]) || field[1] == '\'')) field.erase(0, 1);
    return field;
}

bool ClueMemory::validDate(std::string_view d) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (d.size() != 20 || d[4] != '-' || d[7] != '-' || d[10] != 'T' || d[13] != ':' || d[16] != ':' || d[19] != 'Z')
        return false;
    // Reads n digits from position `at`; any non-digit rejects the date.
    auto num = [&](size_t at, size_t n, int& v) {
        v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (d[i] < '0' || d[i] > '9') return false;
            v = v * 10 + (d[i] - '0');
        }
        return true;
    };
    int y, mo, da, h, mi, se;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, da) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, se))
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Seconds stop at 59, so a leap second is refused, and years before 1970 are refused too.
    if (y < 1970 || mo < 1 || mo > 12 || h > 23 || mi > 59 || se > 59) return false;
    // Gregorian rule: 2024-02-29 passes, 2023-02-29 and 2100-02-29 do not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (da < 1 || da > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    // Not later than a day from now (clocks differ a little, never by more).
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = da;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // timegm reads the fields as UTC, matching the trailing Z, where mktime would use local time.
    const std::time_t when = timegm(&tm);
    const std::time_t limit = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + 24 * 3600;
    return when <= limit;
}

// Keeps only the count of stored rows from the detailed summary.
bool ClueMemory::importCsv(const std::string& file, size_t* rows, std::string* error) {
    CsvImport summary;
    if (!importCsv(file, summary, error)) return false;
    if (rows) *rows = summary.stored;
    return true;
}

bool ClueMemory::importCsv(const std::string& file, CsvImport& summary, std::string* error) {
    // Zeroed first, and again whenever the import is abandoned, so a failed import never reports
    // rows.
    summary = CsvImport{};
    if (!writable(error)) return false;
    // A regular file only (a FIFO would wait), read in pieces.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return fail(error, "cannot read " + file + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return fail(error, "cannot read " + file + ": it is " + std::string(TextFile::kindName(st.st_mode)) +
                               ", not a regular file");
    // The file is closed on every return path.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return fail(error, "cannot read " + file + ": " + std::strerror(errno));
    // A byte-order mark some programs write.
    char bom[3] = {};
    // If the first three bytes are not the mark, or the file is shorter, reading starts again at
    // byte 0.
    if (std::fread(bom, 1, 3, in.get()) != 3 || std::string_view(bom, 3) != "\xEF\xBB\xBF") std::rewind(in.get());
    Statement ins(db_,
                  "INSERT INTO clue(word, language, clue, crossword, date) VALUES(?1, ?2, ?3, ?4, ?5)"
                  " ON CONFLICT(word, language, clue, crossword) DO UPDATE SET date = excluded.date"
                  " WHERE excluded.date > clue.date");
    if (!ins.ok()) return fail(error, describe(ins.code()));
    // From here on every error goes through abandon(), which rolls back, so a bad line anywhere
    // adds nothing from the file.
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    auto abandon = [&](std::string why) {
        exec("ROLLBACK", nullptr);
        summary = CsvImport{};
        return fail(error, std::move(why));
    };
    CsvReader reader(in.get());
    std::vector<std::string> row;
    const std::string stamp = now();
    size_t line = 0, index = 0;
    // `first` is true only for the first row returned; blank lines before it are skipped by the
    // reader, so the header may follow them.
    for (bool first = true;; first = false) {
        const CsvReader::Result r = reader.next(row, line);
        if (r == CsvReader::Result::End) break;
        const std::string at = file + ": line " + std::to_string(line);
        if (r == CsvReader::Result::ReadError) return abandon("cannot read " + file + " to its end");
        if (r == CsvReader::Result::Open) return abandon(at + ": a quoted field does not end");
        if (r == CsvReader::Result::TooLong)
            return abandon(at + ": the row is longer than " + std::to_string(kMaxCsvRow) + " bytes");
        // Every field, the header's included, must be UTF-8 before anything else is done with the
        // row.
        for (const std::string& f : row)
            if (!Cp1252::isValidUtf8(f)) return abandon(at + ": the text is not UTF-8");
        // A header is recognized only by a first field of exactly "word".
        if (first && !row.empty() && row[0] == "word") continue;  // the header
        // Two fields are word and clue; three to five are word, language, clue, then optionally
        // crossword and date.
        if (row.size() < 2 || row.size() > 5)
            return abandon(at + " has " + std::to_string(row.size()) + " fields (word,language,clue,crossword,date)");
        ClueRecord rec;
        if (row.size() == 2) {  // word,clue
            rec.word = restored(row[0]);
            rec.clue = restored(row[1]);
        } else {
            rec.word = restored(row[0]);
            rec.language = restored(row[1]);
            rec.clue = restored(row[2]);
            if (row.size() > 3) rec.crossword = restored(row[3]);
            // The date is not restored: a valid one starts with a digit, which neutralised() never
            // prefixes.
            if (row.size() > 4) rec.date = row[4];
        }
        ++summary.read;
        if (!rec.date.empty() && !validDate(rec.date))
            return abandon(at + ": the date \"" + rec.date +
                           "\" is no date of the form YYYY-MM-DDTHH:MM:SSZ (UTC) up to now");
        const std::string word = normalWord(rec.word);
        if (word.empty() || rec.clue.empty()) {
            ++summary.skipped;
            continue;
        }
        ins.bind(1, word);
        ins.bind(2, rec.language);
        ins.bind(3, rec.clue);
        ins.bind(4, rec.crossword);
        ins.bind(5, rec.date.empty() ? std::string_view(stamp) : std::string_view(rec.date));
        const int rc = ins.step();
        ins.reset();
        if (rc != SQLITE_DONE) return abandon(describe(rc));
        // With a conflict and a date that is not later, the upsert's WHERE changes nothing and
        // sqlite3_changes answers 0.
        if (sqlite3_changes(db_) > 0) ++summary.stored;
        else ++summary.unchanged;
        // Unlike writeAll(), the hook's position counts only rows that were written, not skipped
        // ones.
        if (hook_ && !hook_(index)) return abandon("the clue memory " + path_ + ": write stopped");
        ++index;
    }
    if (!exec("COMMIT", error)) {
        exec("ROLLBACK", nullptr);
        summary = CsvImport{};
        return false;
    }
    return true;
}

// No writable() check: a read-only memory can be exported. The whole text is built in memory and
// written with writeAtomic in one go, with CRLF line ends.
bool ClueMemory::exportCsv(const std::string& file, size_t* rows, std::string* error) {
    if (!db_) return fail(error, "the clue memory is not open");
    std::string out = "word,language,clue,crossword,date\r\n";
    size_t n = 0;
    // Without a clue table the file holds the header alone and `rows` is 0.
    if (!hasTable_) {
        std::string why;
        if (!TextFile::writeAtomic(file, out, &why)) return fail(error, "cannot write " + file + ": " + why);
        if (rows) *rows = 0;
        return true;
    }
    Statement q(db_, "SELECT word, language, clue, crossword, date FROM clue ORDER BY word, date, id");
    if (!q.ok()) return fail(error, describe(q.code()));
    int rc = 0;
    while ((rc = q.step()) == SQLITE_ROW) {
        // Each field is neutralised before it is quoted: =a,b becomes "'=a,b".
        for (int c = 0; c < 5; ++c) out += (c ? "," : "") + csvField(neutralised(q.text(c)));
        out += "\r\n";
        ++n;
    }
    if (rc != SQLITE_DONE) return fail(error, describe(rc));
    std::string why;
    if (!TextFile::writeAtomic(file, out, &why)) return fail(error, "cannot write " + file + ": " + why);
    if (rows) *rows = n;
    return true;
}

}  // namespace bv
