#include "clues/ClueMemory.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

namespace bv {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// A prepared statement that finalizes itself.
class Statement {
public:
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
    int step() { return rc_ = sqlite3_step(st_); }
    void reset() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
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

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS clue(id INTEGER PRIMARY KEY, word TEXT NOT NULL, language TEXT NOT NULL,"
    " clue TEXT NOT NULL, crossword TEXT NOT NULL, date TEXT NOT NULL,"
    " UNIQUE(word, language, clue, crossword));"
    "CREATE INDEX IF NOT EXISTS clue_by_word ON clue(word, date);"
    "PRAGMA user_version = 1;";

std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// RFC 4180 rows; false on a quote that never closes.
bool parseCsv(std::string_view text, std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, fieldStarted = false;
    size_t i = 0;
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;  // a byte-order mark some programs write
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            fieldStarted = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (fieldStarted || !field.empty() || !row.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) return false;
    if (fieldStarted || !field.empty() || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

ClueMemory::~ClueMemory() { close(); }

std::string ClueMemory::defaultPath() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/brisvane/clues.sqlite";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/brisvane/clues.sqlite";
    return {};
}

std::string ClueMemory::now() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string ClueMemory::normalWord(std::string_view utf8) {
    std::string s = Cp1252::fromUtf8(utf8);
    std::string out;
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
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
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return Cp1252::toUtf8(out);
}

std::string ClueMemory::describe(int code) const {
    const int primary = code & 0xff;
    std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return "the clue memory " + path_ + " is locked by another program (" + what + ")";
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return "the clue memory " + path_ + " is damaged (" + what + ")";
    return "the clue memory " + path_ + ": " + what;
}

bool ClueMemory::exec(const char* sql, std::string* error) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(error, describe(rc));
    return true;
}

bool ClueMemory::open(const std::string& path, std::string* error, int busyMillis) {
    close();
    path_ = path;
    if (path.empty()) return fail(error, "no place for the clue memory (HOME is not set)");
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = "the clue memory " + path + " cannot be opened (" +
                          (db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc))) + ")";
        sqlite3_close(db);
        return fail(error, std::move(why));
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busyMillis);
    // Making the schema reads the file, so a damaged or locked one shows here.
    if (!exec(kSchema, error)) {
        close();
        return false;
    }
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != "ok") {
            const std::string detail = check.ok() ? check.text(0) : describe(check.code());
            close();
            return fail(error, "the clue memory " + path + " is damaged (" + detail + ")");
        }
    }
    return true;
}

void ClueMemory::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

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
        ins.bind(5, r.date.empty() ? std::string_view(stamp) : std::string_view(r.date));
        const int rc = ins.step();
        ins.reset();
        if (rc != SQLITE_DONE) return fail(error, describe(rc));
        if (hook_ && !hook_(i)) return fail(error, "the clue memory " + path_ + ": write stopped");
    }
    return true;
}

bool ClueMemory::remember(const std::vector<ClueRecord>& records, std::string* error) {
    if (!db_) return fail(error, "the clue memory is not open");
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

std::vector<ClueRecord> ClueMemory::lookup(std::string_view word, std::string_view language, size_t limit,
                                           std::string* error) {
    std::vector<ClueRecord> out;
    if (!db_) {
        fail(error, "the clue memory is not open");
        return out;
    }
    Statement q(db_,
                "SELECT word, language, clue, crossword, date FROM clue WHERE word = ?1 AND (?2 = '' OR language = ?2)"
                " ORDER BY date DESC, id DESC");
    if (!q.ok()) {
        fail(error, describe(q.code()));
        return out;
    }
    const std::string w = normalWord(word);
    q.bind(1, w);
    q.bind(2, language);
    std::set<std::string> seen;
    int rc = 0;
    while (out.size() < limit && (rc = q.step()) == SQLITE_ROW) {
        ClueRecord r{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
        if (seen.insert(r.clue).second) out.push_back(std::move(r));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != 0) fail(error, describe(rc));
    return out;
}

long long ClueMemory::count(std::string* error) {
    if (!db_) {
        fail(error, "the clue memory is not open");
        return 0;
    }
    Statement q(db_, "SELECT COUNT(*) FROM clue");
    if (!q.ok() || q.step() != SQLITE_ROW) {
        fail(error, describe(q.code()));
        return 0;
    }
    return q.integer(0);
}

bool ClueMemory::forget(std::string_view word, std::string_view clue, size_t* removed, std::string* error) {
    if (removed) *removed = 0;
    if (!db_) return fail(error, "the clue memory is not open");
    Statement q(db_, "DELETE FROM clue WHERE word = ?1 AND clue = ?2");
    if (!q.ok()) return fail(error, describe(q.code()));
    const std::string w = normalWord(word);
    q.bind(1, w);
    q.bind(2, clue);
    const int rc = q.step();
    if (rc != SQLITE_DONE) return fail(error, describe(rc));
    if (removed) *removed = static_cast<size_t>(sqlite3_changes(db_));
    return true;
}

bool ClueMemory::importCsv(const std::string& file, size_t* rows, std::string* error) {
    if (!db_) return fail(error, "the clue memory is not open");
    std::string text;
    if (!TextFile::read(file, text)) return fail(error, "cannot read " + file);
    if (!Cp1252::isValidUtf8(text)) return fail(error, file + " is not UTF-8 text");
    std::vector<std::vector<std::string>> table;
    if (!parseCsv(text, table)) return fail(error, file + ": a quoted field does not end");
    size_t first = 0;
    if (!table.empty() && !table[0].empty() && table[0][0] == "word") first = 1;
    std::vector<ClueRecord> records;
    for (size_t i = first; i < table.size(); ++i) {
        const auto& row = table[i];
        if (row.size() < 2 || row.size() > 5)
            return fail(error, file + ": line " + std::to_string(i + 1) + " has " + std::to_string(row.size()) +
                                   " fields (word,language,clue,crossword,date)");
        ClueRecord r;
        if (row.size() == 2) {  // word,clue
            r.word = row[0];
            r.clue = row[1];
        } else {
            r.word = row[0];
            r.language = row[1];
            r.clue = row[2];
            if (row.size() > 3) r.crossword = row[3];
            if (row.size() > 4) r.date = row[4];
        }
        records.push_back(std::move(r));
    }
    if (!remember(records, error)) return false;
    if (rows) *rows = records.size();
    return true;
}

bool ClueMemory::exportCsv(const std::string& file, size_t* rows, std::string* error) {
    if (!db_) return fail(error, "the clue memory is not open");
    Statement q(db_, "SELECT word, language, clue, crossword, date FROM clue ORDER BY word, date, id");
    if (!q.ok()) return fail(error, describe(q.code()));
    std::string out = "word,language,clue,crossword,date\r\n";
    size_t n = 0;
    int rc = 0;
    while ((rc = q.step()) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c) out += (c ? "," : "") + csvField(q.text(c));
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
