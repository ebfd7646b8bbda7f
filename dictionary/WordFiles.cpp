#include "dictionary/WordFiles.h"

#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace bv {

namespace {

constexpr std::string_view kOpenFailed = "Error en la abertura del archivo del diccionario";
constexpr std::string_view kSaveFailed = "Error en la abertura del archivo del diccionario de guardar";
// A word-list line is read in pieces of at most this many bytes.
constexpr std::size_t kLinePiece = 98;
// Dictionary-file words longer than this are skipped whole (no stored word
// has more than 25 letters; a longer one can only come from a foreign file).
constexpr std::size_t kDicWordMax = 98;

// Character bit i travels in group bit kGroupBit[i].
constexpr int kGroupBit[8] = {1, 3, 13, 7, 9, 11, 5, 15};

// The score field of a word-list line "word;score" and the line's number.
struct ListScore {
    std::string_view text;
    std::int64_t line = 0;
};

// The words of a dictionary file's character groups, fed in pieces of any
// size (the marker byte left out): each word ended by its end mark goes to
// `take`, as Windows-1252 bytes with no score field. Words longer than
// kDicWordMax are skipped whole; a word or a half group left at the end of
// the file is dropped.
struct DicWords {
    char word[kDicWordMax + 1];
    std::size_t n = 0;
    bool tooLong = false;
    bool half = false;  // `low` holds the first byte of a group
    unsigned char low = 0;

    template <class Take>
    void feed(std::string_view piece, Take&& take) {
        for (char ch : piece) {
            const auto b = static_cast<unsigned char>(ch);
            if (!half) {
                low = b;
                half = true;
                continue;
            }
            half = false;
            const unsigned char c = decodeDicChar(static_cast<std::uint16_t>(low | (b << 8)));
            if (c == 0) {
                if (!tooLong && n > 1) take(std::string_view(word, n), nullptr);
                n = 0;
                tooLong = false;
            } else if (n < kDicWordMax) {
                word[n++] = static_cast<char>(c);
            } else {
                tooLong = true;
            }
        }
    }
};

// True (with the file open in `file`) when `path` is a readable regular file
// whose first byte is a dictionary file's marker; `file` is then just past it.
bool opensAsDicFile(const std::string& path, std::unique_ptr<std::FILE, int (*)(std::FILE*)>& file) {
    if (!TextFile::isReadableFile(path)) return false;
    file.reset(std::fopen(path.c_str(), "rb"));
    char head = 0;
    return file && std::fread(&head, 1, 1, file.get()) == 1 && head == '=';
}

// Hands every word of `bytes` (a whole file) to `take`, as the reader of both
// kinds of file does. `take` gets Windows-1252 bytes and, for a scored line of
// a word list, its score field (else null).
template <class Take>
void readWords(const Language& language, std::string_view bytes, Take&& take) {
    if (bytes.empty()) return;
    if (bytes[0] == '=') {
        DicWords words;
        words.feed(bytes.substr(1), take);
        return;  // a word cut off by the end of the file is dropped
    }
    // Word lists on Linux are UTF-8; decide per file and transcode first.
    std::string transcoded;
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, 3) == kBom) {
        transcoded = Cp1252::fromUtf8(bytes.substr(3));
        bytes = transcoded;
    } else if (Cp1252::looksLikeUtf8(bytes)) {  // valid UTF-8 with multi-byte letters
        transcoded = Cp1252::fromUtf8(bytes);
        bytes = transcoded;
    }
    if (bytes.empty() || !language.isLetter(static_cast<unsigned char>(bytes[0]))) return;
    std::int64_t lineNumber = 1;
    for (std::size_t pos = 0; pos < bytes.size();) {
        // One piece: up to and including a line feed, at most kLinePiece bytes.
        std::size_t end = pos;
        while (end < bytes.size() && end - pos < kLinePiece && bytes[end] != '\n') ++end;
        if (end < bytes.size() && bytes[end] == '\n' && end - pos < kLinePiece) ++end;
        std::string_view line = bytes.substr(pos, end - pos);
        const std::int64_t thisLine = lineNumber;
        if (bytes[end - 1] == '\n') ++lineNumber;
        pos = end;
        line = line.substr(0, line.find('\0'));
        while (!line.empty() && static_cast<unsigned char>(line.back()) >= 1 &&
               static_cast<unsigned char>(line.back()) <= 31)
            line.remove_suffix(1);
        ListScore score;
        const ListScore* scored = nullptr;
        // "word;score", or "word<TAB>score" as published frequency lists have it.
        auto semi = line.find(';');
        if (semi == std::string_view::npos) semi = line.find('\t');
        if (semi != std::string_view::npos) {
            score = ListScore{line.substr(semi + 1), thisLine};
            scored = &score;
            line = line.substr(0, semi);
        }
        if (line.size() > 1) take(line, scored);
    }
}

bool readFile(const std::string& path, std::string& bytes) { return TextFile::read(path, bytes); }

// Windows-1252 upper case of a letter byte (other bytes as they are).
unsigned char upper1252(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
    return c;
}

// True when the language stores `word` as `codes` spelled with other letters.
bool spelledOtherwise(const Language& language, std::string_view word, const char* codes, int n) {
    char external[BogPoint::kMaxLength + 1];
    language.toExternal(std::string_view(codes, static_cast<std::size_t>(n)), external);
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(external[i]), w = static_cast<unsigned char>(word[i]);
        if (a != w && a != upper1252(w)) return true;
    }
    return false;
}

}  // namespace

std::uint16_t encodeDicChar(unsigned char c, std::uint16_t filler) {
    std::uint16_t g = filler & 0x5555;
    for (int i = 0; i < 8; ++i)
        if (c & (1u << i)) g |= static_cast<std::uint16_t>(1u << kGroupBit[i]);
    return g;
}

namespace {
// The character bits carried by each half of a group, looked up per byte.
struct DecodeTables {
    unsigned char lo[256], hi[256];
    constexpr DecodeTables() : lo(), hi() {
        for (int b = 0; b < 256; ++b)
            for (int i = 0; i < 8; ++i) {
                if (kGroupBit[i] < 8 && (b & (1 << kGroupBit[i]))) lo[b] |= static_cast<unsigned char>(1 << i);
                if (kGroupBit[i] >= 8 && (b & (1 << (kGroupBit[i] - 8)))) hi[b] |= static_cast<unsigned char>(1 << i);
            }
    }
};
constexpr DecodeTables kDecode;
}  // namespace

unsigned char decodeDicChar(std::uint16_t group) {
    return static_cast<unsigned char>(kDecode.lo[group & 0xFF] | kDecode.hi[group >> 8]);
}

namespace {

constexpr std::string_view kScoresHeader = "brisvane word scores 1";
constexpr std::string_view kScoresCaption = "Puntuaciones";

std::string hex16(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string checkLine(const WordScores::Check& check) {
    return "words " + std::to_string(check.words) + " check " + hex16(check.sum);
}

void noteProblem(LoadSummary& s, std::string message) {
    if (s.scoreProblems++ < static_cast<std::int64_t>(LoadSummary::kMaxScoreMessages))
        s.scoreMessages.push_back(std::move(message));
}

// Hands the lines of a file to `take` one at a time (without their line feed
// and a carriage return before it), reading it in pieces: the file is never
// held whole. A line longer than kMaxLine is cut there, and `take` hears that
// it was. False when the file cannot be read to its end.
constexpr std::size_t kMaxLine = 1024;

template <class Take>
bool forEachLine(const std::string& path, Take&& take) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    std::string line;
    bool cut = false, any = false;
    char piece[16384];
    std::size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, file.get())) > 0) {
        for (std::size_t at = 0; at < n;) {
            const char* nl = static_cast<const char*>(std::memchr(piece + at, '\n', n - at));
            const std::size_t end = nl ? static_cast<std::size_t>(nl - piece) : n;
            const std::size_t room = kMaxLine - line.size();
            if (end - at > room) cut = true;
            line.append(piece + at, std::min(end - at, room));
            any = true;
            if (!nl) break;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            take(std::string_view(line), cut);
            line.clear();
            cut = false;
            any = false;
            at = end + 1;
        }
    }
    if (std::ferror(file.get())) return false;
    if (any) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        take(std::string_view(line), cut);
    }
    return true;
}

// What is in the way of reading the side file at `side`: empty when it is a
// regular file this process can open; "none" when nothing is there; else the
// reason (its kind, or the system's text).
std::string sideFileState(const std::string& side) {
    struct stat st {};
    if (::stat(side.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "none";
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode))
        return "cannot be read: it is " + std::string(TextFile::kindName(st.st_mode)) + ", not a regular file";
    const int fd = ::open(side.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return {};
}

// Reads the side file of the dictionary file `path`, whose words gave `check`.
// Nothing when there is none. One that cannot be read, is no scores file or
// belongs to another dictionary file is reported and held back (never
// replaced or removed by a save of this dictionary). A damaged word line
// costs that line only; a file cut off keeps the scores read before the cut.
// Read line by line: each word line goes into a batch as it is read, and the
// batch reaches the dictionary's scores at the end.
void readSideFile(BogPoint& dictionary, const std::string& path, const WordScores::Check& check) {
    const std::string side = WordScores::sideFileFor(path);
    auto holdBack = [&](const std::string& why) {
        dictionary.scores().holdBack(side);
        dictionary.host().report(side + ": " + why +
                                     "; its scores are not used, and it is left as it is (a save of this "
                                     "dictionary neither replaces nor removes it)",
                                 kScoresCaption, Icon::Warning);
    };
    if (const std::string state = sideFileState(side); state == "none") {
        return;
    } else if (!state.empty()) {
        return holdBack(state);
    }
    const Language& language = dictionary.language();
    const std::string expectedCheck = checkLine(check);
    std::size_t lineNumber = 0;
    std::string problem;  // a reason found at the head, which ends the reading
    std::vector<std::size_t> damaged;
    std::size_t damagedCount = 0, wordLines = 0, endLine = 0, endCount = 0;
    WordScores::Batch batch;
    auto noteDamaged = [&](std::size_t number) {
        if (damagedCount++ < LoadSummary::kMaxScoreMessages) damaged.push_back(number);
    };
    const bool read = forEachLine(side, [&](std::string_view line, bool cut) {
        ++lineNumber;
        if (!problem.empty()) return;
        if (lineNumber == 1) {
            if (cut || line != kScoresHeader) problem = "is no scores file";
            return;
        }
        if (lineNumber == 2) {
            if (cut || line != expectedCheck) problem = "was made for another dictionary file";
            return;
        }
        if (endLine != 0) {
            // Only empty lines may follow the end line.
            if (!line.empty()) noteDamaged(lineNumber);
            return;
        }
        if (!cut && line.size() > 4 && line.substr(0, 4) == "end " &&
            line.find_first_not_of("0123456789", 4) == std::string_view::npos && line.size() < 24) {
            endLine = lineNumber;
            endCount = static_cast<std::size_t>(std::stoull(std::string(line.substr(4))));
            return;
        }
        ++wordLines;
        const auto semi = line.rfind(';');
        std::optional<int> score =
            cut || semi == std::string_view::npos ? std::nullopt : WordScores::parseScore(line.substr(semi + 1));
        char codes[64];
        const int n = score ? language.toCodesQuiet(Cp1252::fromUtf8(line.substr(0, semi)), codes, sizeof codes) : -1;
        if (n < BogPoint::kMinLength || n > BogPoint::kMaxLength) {
            noteDamaged(lineNumber);
            return;
        }
        if (dictionary.ordstribe(n).matchesPattern(codes))
            batch.add(std::string_view(codes, static_cast<std::size_t>(n)), *score);
    });
    if (!read) return holdBack("cannot be read to its end");
    if (problem.empty() && lineNumber == 0) problem = "is no scores file";
    if (problem.empty() && lineNumber < 2) problem = "was made for another dictionary file";
    if (!problem.empty()) return holdBack(problem);
    std::vector<std::string> parts;
    if (endLine == 0)
        parts.push_back("is cut off after line " + std::to_string(lineNumber) +
                        " (it has no end line); the scores of the lines before are used");
    else if (endCount != wordLines)
        parts.push_back("is cut off: its end line counts " + std::to_string(endCount) + " word lines, but it holds " +
                        std::to_string(wordLines) + "; the scores of the lines there are used");
    if (damagedCount > 0) {
        std::string text = damagedCount == 1 ? "line " : "lines ";
        for (std::size_t i = 0; i < damaged.size(); ++i) text += (i ? ", " : "") + std::to_string(damaged[i]);
        if (damagedCount > damaged.size()) text += " and " + std::to_string(damagedCount - damaged.size()) + " more";
        text += damagedCount == 1 ? " is damaged; its score is not used, the others are"
                                  : " are damaged; their scores are not used, the others are";
        parts.push_back(text);
    }
    dictionary.scores().take(batch);
    if (parts.empty()) return;
    std::string text = side + ": ";
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : "") + parts[i];
    text += " (the next save of the dictionary writes the file again without them)";
    dictionary.host().report(text, kScoresCaption, Icon::Warning);
}

// Why a save of `scores` must not touch the side file at `side`: it was held
// back when the dictionary was read, or it is there but cannot be read. Empty
// when it may be replaced or removed.
std::string sideFileInTheWay(const WordScores& scores, const std::string& side) {
    const std::string state = sideFileState(side);
    if (state == "none") return {};
    if (scores.isHeldBack(side))
        return "was not read with the dictionary" + (state.empty() ? std::string() : " (it " + state + ")") +
               ", so it is neither replaced nor removed: mend it, or move it away to save the dictionary without it";
    if (!state.empty()) return state + "; it is neither replaced nor removed";
    return {};
}

// Writes (or removes) the side file of the dictionary file just saved at `path`.
bool writeSideFile(const BogPoint& dictionary, const std::string& path, const WordScores::Check& check,
                   const std::string& lines, std::int64_t count, std::string& reason) {
    const std::string side = WordScores::sideFileFor(path);
    if (dictionary.scores().empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(side, ec) && !std::filesystem::remove(side, ec) && ec) {
            reason = "cannot be removed: " + ec.message();
            return false;
        }
        return true;
    }
    std::string text;
    text.reserve(lines.size() + 100);
    text.append(kScoresHeader).push_back('\n');
    text.append(checkLine(check)).push_back('\n');
    text.append(lines);
    text.append("end " + std::to_string(count) + "\n");
    return TextFile::writeAtomic(side, text, &reason);
}

}  // namespace

bool loadWordFile(BogPoint& dictionary, const std::string& path, LoadSummary* summary) {
    // A dictionary file is read in pieces as it is decoded (it is never held
    // whole); a word list is read whole, as its encoding is decided per file.
    std::string bytes;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> dic(nullptr, &std::fclose);
    const bool dicFile = opensAsDicFile(path, dic);
    if (!dicFile && !readFile(path, bytes)) {
        dictionary.host().report(kOpenFailed, path, Icon::Error);
        return false;
    }
    const Language& language = dictionary.language();
    const bool quiet = summary && summary->quiet;
    const bool scoresOnly = summary && summary->scoresOnly;
    LoadSummary own;
    LoadSummary& s = summary ? *summary : own;
    WordScores::Check check;
    // This file's scores so far: a word scored twice must be scored alike.
    std::unordered_map<std::string, std::pair<int, std::int64_t>> seen;
    auto takeWord = [&](std::string_view word, const ListScore* field) {
        if (summary && ++summary->words % LoadSummary::kProgressStep == 0 && summary->progress)
            summary->progress(summary->words);
        if (dicFile) check.add(word);
        std::optional<int> score;
        if (field) {
            std::string why;
            score = WordScores::parseScore(field->text, &why);
            if (!score)
                noteProblem(s, "line " + std::to_string(field->line) + ": " + Cp1252::toUtf8(word) + ": " + why +
                                   " (\"" + Cp1252::toUtf8(field->text) + "\"); the word keeps no score from this line");
        }
        char codes[64];
        int n = 0;
        bool stored = false;
        if (scoresOnly) {
            n = language.toCodesQuiet(word, codes, sizeof codes);
            if (n < BogPoint::kMinLength || n > BogPoint::kMaxLength) return;
        } else if (quiet) {
            n = language.toCodesQuiet(word, codes, sizeof codes);
            if (n < 0) {
                if (summary->unknown++ == 0) summary->firstUnknown = Cp1252::toUtf8(word);
                return;
            }
            if (n < BogPoint::kMinLength || n > BogPoint::kMaxLength) {
                ++summary->unfit;
                return;
            }
            if (dicFile && static_cast<std::size_t>(n) == word.size() && spelledOtherwise(language, word, codes, n) &&
                summary->altered++ == 0)
                summary->firstAltered = Cp1252::toUtf8(word);
            stored = dictionary.addCodes(codes, n);
        } else {
            stored = dictionary.addWord(word);
            if (score) n = language.toCodesQuiet(word, codes, sizeof codes);
        }
        if (summary && stored) ++summary->stored;
        if (!score || n < BogPoint::kMinLength || n > BogPoint::kMaxLength) return;
        const std::string key(codes, static_cast<std::size_t>(n));
        if (auto [it, fresh] = seen.try_emplace(key, *score, field->line); !fresh) {
            if (it->second.first != *score)
                noteProblem(s, "line " + std::to_string(field->line) + ": " + Cp1252::toUtf8(word) + " has the score " +
                                   std::to_string(*score) + " here and " + std::to_string(it->second.first) +
                                   " on line " + std::to_string(it->second.second) + "; " +
                                   std::to_string(it->second.first) + " is kept");
            return;
        }
        if (!dictionary.ordstribe(n).matchesPattern(codes)) {
            if (scoresOnly) ++s.notStored;
            return;
        }
        dictionary.scores().set(key, *score);
        ++s.scored;
    };
    if (dicFile) {
        DicWords words;
        char piece[65536];
        std::size_t n;
        while ((n = std::fread(piece, 1, sizeof piece, dic.get())) > 0) words.feed(std::string_view(piece, n), takeWord);
        if (std::ferror(dic.get())) {
            // Cut short by a read error: the words read so far stay, the
            // side file is not read (its check would not match anyway).
            dictionary.host().report(kOpenFailed, path, Icon::Error);
            return false;
        }
        dic.reset();
    } else {
        readWords(language, bytes, takeWord);
    }
    // The file's bytes are not needed any more: let them go before the side
    // file is read.
    std::string().swap(bytes);
    decltype(seen)().swap(seen);
    if (dicFile && !scoresOnly) readSideFile(dictionary, path, check);
    // Without a summary to carry them, the problems are shown here.
    if (!summary && own.scoreProblems > 0) {
        std::string text = path + ": " + std::to_string(own.scoreProblems) + " line(s) with a bad score:";
        for (const std::string& m : own.scoreMessages) text += "\n" + m;
        dictionary.host().report(text, kScoresCaption, Icon::Warning);
    }
    return true;
}

bool saveDicFile(const BogPoint& dictionary, const std::string& path, Random& random, std::string& reason,
                 bool* dicWritten) {
    // The file is made whole in memory and then put in place atomically: a disk
    // that fills up, or a save that is cut short, leaves the dictionary file that
    // was there before untouched instead of a cut-off one.
    if (dicWritten) *dicWritten = false;
    // A side file that was not read is refused before anything is written.
    const std::string side = WordScores::sideFileFor(path);
    if (std::string why = sideFileInTheWay(dictionary.scores(), side); !why.empty()) {
        reason = side + ": " + why;
        return false;
    }
    if (!dictionary.scores().empty()) {
        if (std::string why; !TextFile::checkTarget(side, &why)) {
            reason = side + ": " + why;
            return false;
        }
    }
    const Language& language = dictionary.language();
    std::string bytes(1, '=');
    auto put = [&](unsigned char c) {
        std::uint16_t g = encodeDicChar(c, static_cast<std::uint16_t>(random.next()));
        bytes.push_back(static_cast<char>(g & 0xFF));
        bytes.push_back(static_cast<char>(g >> 8));
    };
    const WordScores& scores = dictionary.scores();
    WordScores::Check check;
    std::string scoreLines;
    std::int64_t scoreCount = 0;
    char word[BogPoint::kMaxLength + 1];
    dictionary.forEachWord(
        [&](const char* codes) {
            std::string_view c(codes);
            language.toExternal(c, word);
            for (std::size_t i = 0; i < c.size(); ++i) put(static_cast<unsigned char>(word[i]));
            put(0);
            const std::string_view external(word, c.size());
            check.add(external);
            if (const std::optional<int> score = scores.find(c)) {
                scoreLines += Cp1252::toUtf8(external);
                scoreLines += ';' + std::to_string(*score) + '\n';
                ++scoreCount;
            }
            return true;
        },
        random);
    if (!TextFile::writeAtomic(path, bytes, &reason)) return false;
    if (dicWritten) *dicWritten = true;
    // The scores follow the dictionary file (or an old side file goes).
    if (!writeSideFile(dictionary, path, check, scoreLines, scoreCount, reason)) {
        reason = side + ": " + reason;
        return false;
    }
    return true;
}

std::string sideFileFailure(const std::string& path, const std::string& reason) {
    return path + " was written, but its scores file was not (" + reason +
           "): the scores file there now belongs to no dictionary file and is not used";
}

bool saveDicFile(const BogPoint& dictionary, const std::string& path, Random& random) {
    // A failed write is a failed save, not a success: the user must know.
    std::string reason;
    bool written = false;
    if (!saveDicFile(dictionary, path, random, reason, &written)) {
        if (written)
            dictionary.host().report(sideFileFailure(path, reason), kScoresCaption, Icon::Error);
        else if (reason.rfind(WordScores::sideFileFor(path), 0) == 0)
            dictionary.host().report(reason + "; nothing written", kScoresCaption, Icon::Error);
        else
            dictionary.host().report(kSaveFailed, path, Icon::Error);
        return false;
    }
    return true;
}

std::int64_t applyHeadwordTiers(BogPoint& dictionary, const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        dictionary.host().report(kOpenFailed, path, Icon::Error);
        return -1;
    }
    if (Cp1252::looksLikeUtf8(bytes)) bytes = Cp1252::fromUtf8(bytes);
    const Language& language = dictionary.language();
    std::unordered_set<std::string> headwords;
    bool first = true;
    for (std::string_view line : TextFile::splitLines(bytes)) {
        if (first) {  // the number of entries
            first = false;
            continue;
        }
        line = line.substr(0, line.find_first_of("/\t "));
        char codes[64];
        const int n = language.toCodesQuiet(line, codes, sizeof codes);
        if (n >= BogPoint::kMinLength && n <= BogPoint::kMaxLength) {
            for (int i = 0; i < n; ++i) codes[i] = static_cast<char>((static_cast<unsigned char>(codes[i]) & 31) | 0x40);
            headwords.emplace(codes, static_cast<std::size_t>(n));
        }
    }
    WordScores& scores = dictionary.scores();
    std::int64_t found = 0;
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len) {
        std::vector<std::string> words;
        for (int c = 0; c < 32; ++c)
            dictionary.ordstribe(len).walkList(0, c, [&](const char* codes) {
                words.emplace_back(codes, static_cast<std::size_t>(len));
                return true;
            });
        for (std::string& w : words) {
            if (scores.find(w)) continue;
            for (char& ch : w) ch = static_cast<char>((static_cast<unsigned char>(ch) & 31) | 0x40);
            const bool head = headwords.count(w) != 0;
            found += head ? 1 : 0;
            scores.set(w, head ? WordScores::kHeadword : WordScores::kOtherForm);
        }
    }
    return found;
}

bool filterWordFile(BogPoint& dictionary, const std::string& inPath, const std::string& outPath, Random& random) {
    std::string bytes;
    if (!readFile(inPath, bytes)) {
        dictionary.host().report(kOpenFailed, inPath, Icon::Error);
        return false;
    }
    // Made whole in memory and written through the safe-write path: a write
    // that fails leaves no cut-off intermediate file.
    std::string out(1, '=');
    auto put = [&](unsigned char c) {
        std::uint16_t g = encodeDicChar(c, static_cast<std::uint16_t>(random.next()));
        out.push_back(static_cast<char>(g & 0xFF));
        out.push_back(static_cast<char>(g >> 8));
    };
    readWords(dictionary.language(), bytes, [&](std::string_view word, const ListScore*) {
        if (!dictionary.hasWord(word)) return;
        for (char c : word) put(static_cast<unsigned char>(c));
        put(0);
    });
    if (!TextFile::writeAtomic(outPath, out)) {
        dictionary.host().report(kSaveFailed, outPath, Icon::Error);
        return false;
    }
    return true;
}

void subtractWordFile(BogPoint& dictionary, const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) {
        dictionary.host().report(kOpenFailed, path, Icon::Error);
        return;
    }
    readWords(dictionary.language(), bytes, [&](std::string_view word, const ListScore*) {
        if (dictionary.hasWord(word)) dictionary.removeWord(word);
    });
}

}  // namespace bv

namespace bv {

namespace {

// What is wrong with a dictionary file of `size` bytes whose last two are
// `lo` and `hi` (any when it is shorter than 3 bytes).
std::string dicFileProblem(std::uintmax_t size, unsigned char lo, unsigned char hi) {
    const std::uintmax_t body = size - 1;
    if (body % 2 != 0)
        return "is a damaged dictionary file: it is cut off (" + std::to_string(size) +
               " bytes; a dictionary file has an even number of bytes after its first one)";
    if (body > 0 && decodeDicChar(static_cast<std::uint16_t>(lo | (hi << 8))) != 0)
        return "is a damaged dictionary file: it is cut off in the middle of a word (a dictionary file "
               "ends with the end mark of its last word)";
    return {};
}

}  // namespace

std::string wordFileProblem(const Language& language, std::string_view bytes, bool wordsRequired) {
    if (!bytes.empty() && bytes[0] == '=')
        return dicFileProblem(bytes.size(), bytes.size() >= 3 ? static_cast<unsigned char>(bytes[bytes.size() - 2]) : 0,
                              bytes.size() >= 3 ? static_cast<unsigned char>(bytes.back()) : 0);
    if (!wordsRequired) return {};
    const std::string_view head = bytes.substr(0, 4);
    if (bytes.empty()) return "is empty: it holds no words";
    if (head == std::string_view("\x00\x00\xFE\xFF", 4) || head == std::string_view("\xFF\xFE\x00\x00", 4))
        return "is UTF-32 text, which is not read: save the list as UTF-8 (or Windows-1252)";
    if (head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF")
        return "is UTF-16 text, which is not read: save the list as UTF-8 (or Windows-1252)";
    if (bytes == "\xEF\xBB\xBF") return "holds only a byte-order mark: it holds no words";
    if (bytes.substr(0, 64).find('\0') != std::string_view::npos)
        return "holds zero bytes (UTF-16 or UTF-32 text without a byte-order mark, or no text at all), which is "
               "not read: save the list as UTF-8 (or Windows-1252)";
    // Only words the language can store count: a list whose every line is
    // unreadable would otherwise make an empty dictionary.
    std::int64_t words = 0;
    readWords(language, bytes, [&](std::string_view word, const ListScore*) {
        if (words > 0) return;
        char codes[64];
        const int n = language.toCodesQuiet(word, codes, sizeof codes);
        if (n >= BogPoint::kMinLength && n <= BogPoint::kMaxLength) ++words;
    });
    if (words == 0)
        return "holds no word that can be read (a word list starts with a word, one word a line, in UTF-8 or "
               "Windows-1252)";
    return {};
}

std::string scoredListProblem(const Language& language, const std::string& path) {
    std::string bytes, reason;
    if (!TextFile::read(path, bytes, &reason)) return "cannot be read: " + reason;
    if (std::string problem = wordFileProblem(language, bytes, true); !problem.empty()) return problem;
    std::int64_t scored = 0;
    if (bytes[0] != '=')
        readWords(language, bytes, [&](std::string_view word, const ListScore* field) {
            if (scored > 0 || !field || !WordScores::parseScore(field->text)) return;
            char codes[64];
            const int n = language.toCodesQuiet(word, codes, sizeof codes);
            if (n >= BogPoint::kMinLength && n <= BogPoint::kMaxLength) ++scored;
        });
    if (scored == 0)
        return "holds no line with a word and a score that can be read (a scored list has lines \"word;score\" or "
               "\"word<TAB>score\", the score a whole number 0-100)";
    return {};
}

std::string checkWordFile(const Language& language, const std::string& path, bool wordsRequired) {
    // A dictionary file is judged by its length and its last two bytes alone.
    // It is still read to its end (in pieces, never held whole), so that a
    // file that cannot be read all through is refused here, before anything
    // is loaded from it.
    if (TextFile::isReadableFile(path)) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        char head = 0;
        if (file && std::fread(&head, 1, 1, file.get()) == 1 && head == '=') {
            std::uintmax_t size = 1;
            unsigned char tail[2] = {0, 0};
            char piece[65536];
            std::size_t n;
            while ((n = std::fread(piece, 1, sizeof piece, file.get())) > 0) {
                size += n;
                if (n >= 2) {
                    tail[0] = static_cast<unsigned char>(piece[n - 2]);
                } else {
                    tail[0] = tail[1];
                }
                tail[1] = static_cast<unsigned char>(piece[n - 1]);
            }
            if (std::ferror(file.get())) return std::string("cannot be read: ") + std::strerror(errno);
            return dicFileProblem(size, size >= 3 ? tail[0] : 0, size >= 3 ? tail[1] : 0);
        }
    }
    std::string bytes, reason;
    if (!TextFile::read(path, bytes, &reason)) return "cannot be read: " + reason;
    return wordFileProblem(language, bytes, wordsRequired);
}

}  // namespace bv
