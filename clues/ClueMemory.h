#pragma once
// ClueMemory: the per-user clue database. Every clue the designer saves is
// kept with its word, language, crossword and date, so that the next time the
// word is an answer its earlier clues can be offered, most recent first.
//
// Storage: one SQLite file (libsqlite3), by default
// $XDG_DATA_HOME/brisvane/clues.sqlite (~/.local/share/brisvane/clues.sqlite),
// made on first use. Schema (user_version 1):
//   CREATE TABLE clue(id INTEGER PRIMARY KEY, word TEXT NOT NULL,
//     language TEXT NOT NULL, clue TEXT NOT NULL, crossword TEXT NOT NULL,
//     date TEXT NOT NULL, UNIQUE(word, language, clue, crossword));
//   CREATE INDEX clue_by_word ON clue(word, date);
// Words are stored in capitals (UTF-8); dates as "YYYY-MM-DDTHH:MM:SSZ" (UTC).
// Saving the same clue of the same word for the same crossword again only
// moves its date.
//
// Every write (remember, importCsv) is one transaction: it is all in the file
// or none of it is, also when the process dies half-way (SQLite's journal).
// A writable memory is kept in write-ahead-log mode, so readers never wait for
// a writer: only a second writer waits, for at most the busy time-out (short,
// so that no window hangs on it).
//
// Opening looks before it writes anything: a database whose user_version is
// newer than this program knows, or another program's database (tables of its
// own, or no clue table of the shape above), is refused and left untouched. A
// memory this process cannot write (a read-only file or folder, a shared
// master memory) opens read-only: lookups, counts and exports work, and every
// write answers that saving is off (readOnly() tells the owner to say so).
//
// Failure: each call answers false (or an empty list) with a reason in
// `error` and leaves the database as it was. A database another program holds
// locked for writing answers "locked" to a write after the busy time-out; a
// file that is no database or is damaged answers "damaged". The owner goes on
// without the memory.
//
// Ownership and threads: owns its connection; one thread at a time per object
// (SQLite's serialized mode would allow more, the callers need no more).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace bv {

struct ClueRecord {
    std::string word;       // UTF-8, capitals
    std::string language;   // e.g. "9" (the language number) or "" when unknown
    std::string clue;       // UTF-8
    std::string crossword;  // the crossword file's name
    std::string date;       // "YYYY-MM-DDTHH:MM:SSZ"; now when left empty

    bool operator==(const ClueRecord&) const = default;
};

class ClueMemory {
public:
    ClueMemory() = default;
    ~ClueMemory();
    ClueMemory(const ClueMemory&) = delete;
    ClueMemory& operator=(const ClueMemory&) = delete;

    // The default file (see above); "" when neither XDG_DATA_HOME nor HOME is set.
    static std::string defaultPath();
    // "YYYY-MM-DDTHH:MM:SSZ" for now.
    static std::string now();
    // A word as the memory keeps it: capitals, blanks trimmed (UTF-8 in and out;
    // letters of Windows-1252 are made capitals, other characters kept).
    static std::string normalWord(std::string_view utf8);

    // The schema version this program writes and reads (PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;
    // How long a write waits for another writer by default.
    static constexpr int kDefaultBusyMillis = 250;

    // Opens (making it and its directory when missing and writable) and
    // checks the database; read-only when it cannot be written (see above).
    // `busyMillis`: how long a write waits for another writer.
    bool open(const std::string& path, std::string* error = nullptr, int busyMillis = kDefaultBusyMillis);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Open, but no write is possible: saving clues is off.
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }

    // Stores the records in one transaction.
    bool remember(const std::vector<ClueRecord>& records, std::string* error = nullptr);
    // The clues of `word`, most recent first, each clue text once (its latest
    // record); at most `limit`. `language` "" matches every language.
    std::vector<ClueRecord> lookup(std::string_view word, std::string_view language = {}, size_t limit = 50,
                                   std::string* error = nullptr);
    // Number of records.
    long long count(std::string* error = nullptr);
    // Deletes every record of `clue` for `word` (all crosswords, all
    // languages), so it is offered no more; `removed` says how many went.
    bool forget(std::string_view word, std::string_view clue, size_t* removed = nullptr,
                std::string* error = nullptr);

    // CSV with a header line "word,language,clue,crossword,date", fields quoted
    // where needed (RFC 4180), UTF-8. A field that a spreadsheet would take
    // for a formula (it begins with '=', '+', '-', '@', a tab or a carriage
    // return) is written with a "'" before it, and so is a field that begins
    // with "'" followed by one of those or by another "'"; import takes that
    // one "'" away again, so export and import give back every field as it was.
    //
    // Import streams the file (one row in memory at a time, rows of at most
    // kMaxCsvRow bytes) into one transaction: a malformed file adds nothing,
    // and the error names its line. A date must be "YYYY-MM-DDTHH:MM:SSZ", a
    // real one and not later than a day from now; an empty one is now. Rows
    // without a word or a clue are skipped and counted. `rows` (old form)
    // answers how many rows were stored.
    static constexpr size_t kMaxCsvRow = 64 * 1024;
    struct CsvImport {
        size_t read = 0;       // data rows read
        size_t stored = 0;     // new records, and records whose date moved forward
        size_t unchanged = 0;  // already remembered as they are (or with a later date)
        size_t skipped = 0;    // without a word or a clue
    };
    bool importCsv(const std::string& file, CsvImport& summary, std::string* error = nullptr);
    bool importCsv(const std::string& file, size_t* rows = nullptr, std::string* error = nullptr);
    bool exportCsv(const std::string& file, size_t* rows = nullptr, std::string* error = nullptr);
    // The export's protection of one field, and the import's undoing of it.
    static std::string neutralised(const std::string& field);
    static std::string restored(std::string field);
    // True for "YYYY-MM-DDTHH:MM:SSZ" naming a real moment no later than a
    // day after now.
    static bool validDate(std::string_view date);

    // For tests: called after each record a transaction has written, with its
    // position; answering false fails the transaction there.
    void setWriteHookForTest(std::function<bool(size_t)> hook) { hook_ = std::move(hook); }

private:
    bool exec(const char* sql, std::string* error);
    bool writeAll(const std::vector<ClueRecord>& records, std::string* error);
    std::string describe(int code) const;
    // Opens the connection with `flags`; then looks at the file without
    // writing: false with the reason when it is not ours to use.
    bool connect(const std::string& target, int flags, int busyMillis, std::string* error);
    bool inspect(std::string* error);
    bool writable(std::string* error);

    sqlite3* db_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    bool hasTable_ = false;  // a read-only memory that was never written has none
    std::function<bool(size_t)> hook_;
};

}  // namespace bv
