#pragma once
// WordFiles: moving words between files and a BogPoint.
//
// Two kinds of file, told apart by the first byte and never by the name:
//  - a dictionary file (.dic): the marker '=' and then every word as 16-bit
//    character groups (the character's bits spread over the odd bits, random
//    filler in the even bits, low byte first), each word ended by the group of
//    the character 0;
//  - a word list: one word per line (LF or CRLF), cut at its first blank, in
//    Windows-1252 or UTF-8 (with or without a byte-order mark; UTF-8 is
//    transcoded to Windows-1252 before the language sees it). A line
//    "word;score" or "word<TAB>score" gives the word a score 0..100 (see
//    WordScores; a line with both is split at its ';'); a bad
//    score, one out of range or a second, different score for the same word
//    is reported with its line number, and the word is stored all the same.
// Any other first byte (a digit, a blank, an empty file) reads as no words.
//
// Scores of a dictionary file live in its side file (WordScores::sideFileFor):
// loading a dictionary file reads it when present, saving writes it beside the
// file (atomically) when the dictionary holds scores and removes an old one
// when it holds none. A side file that was not read (see WordScores) or that
// cannot be read is never replaced or removed: such a save writes nothing.
//
// Messages go through the dictionary's Host: a file that cannot be opened, the
// language's message for a word it does not know (once per such word, unless
// the caller asks for a quiet load and counts them instead), and the word
// store's own messages. The functions borrow the dictionary and the random
// source; they own nothing beyond the call.
//
// Threads: no state of its own; loading fills the dictionary given, which no
// other thread may use meanwhile.
#include "dictionary/BogPoint.h"
#include "platform/Random.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

// What a load did; with `quiet` set, words the language cannot take are
// counted here instead of reported one by one.
struct LoadSummary {
    bool quiet = false;
    std::int64_t words = 0;       // words handed on by the reader
    std::int64_t stored = 0;      // newly stored
    std::int64_t unknown = 0;     // with a letter the language does not know (quiet loads)
    std::int64_t unfit = 0;       // fewer than 2 or more than 25 letters (quiet loads)
    std::string firstUnknown;     // the first such word, UTF-8 (quiet loads)
    // Words of a dictionary file that the language stores spelled otherwise
    // (another letter than the file's, not only another case): they would be
    // written back changed or merge with another word (quiet loads).
    std::int64_t altered = 0;
    std::string firstAltered;     // UTF-8
    // Called with `words` every kProgressStep words, so that a long import can
    // show that it goes on; may be empty.
    std::function<void(std::int64_t words)> progress;
    static constexpr std::int64_t kProgressStep = 1 << 16;

    // Scores (scored lists and side files).
    bool scoresOnly = false;        // set the scores of stored words; store no word
    std::int64_t scored = 0;        // words that took a score from the file
    std::int64_t notStored = 0;     // scoresOnly: scored words the dictionary lacks
    std::int64_t scoreProblems = 0; // bad lines (reported below)
    // The first problems, "line N: ..." (UTF-8); at most kMaxScoreMessages.
    std::vector<std::string> scoreMessages;
    static constexpr std::size_t kMaxScoreMessages = 20;
};

// Adds the words of a file; false when the file cannot be opened, or when a
// dictionary file (read in pieces as it is decoded) cannot be read to its end:
// then the words read before the error stay and its side file is not read.
bool loadWordFile(BogPoint& dictionary, const std::string& path, LoadSummary* summary = nullptr);
// Writes the dictionary as a dictionary file in external form (current
// alphabet), in the order of BogPoint::forEachWord; false (reported) when the
// file cannot be written whole, and then a file already at `path` is untouched.
bool saveDicFile(const BogPoint& dictionary, const std::string& path, Random& random);
// The same, but a failure is not reported: its reason (the system's text, or
// the kind of a target that is no regular file) goes to `reason` for the
// caller. `dicWritten` (optional) tells a failure after the dictionary file
// was replaced (its side file could not be written or removed) from one that
// wrote nothing; sideFileFailure words the first for the user.
bool saveDicFile(const BogPoint& dictionary, const std::string& path, Random& random, std::string& reason,
                 bool* dicWritten = nullptr);
std::string sideFileFailure(const std::string& path, const std::string& reason);
// Writes to outPath, as a dictionary file, the words of inPath that the
// dictionary holds, spelled as inPath spells them. False (after a message)
// when a file cannot be opened or a write fails, so that a join never goes on
// with a cut-off intermediate file as if it were whole.
bool filterWordFile(BogPoint& dictionary, const std::string& inPath, const std::string& outPath, Random& random);
// Gives every stored word without a score a tier: WordScores::kHeadword when
// it is a headword of the hunspell dictionary file at `path` (its words folded
// by the language's tables), else WordScores::kOtherForm. Answers the number of
// headwords found in the dictionary, or -1 (reported) when the file cannot be read.
std::int64_t applyHeadwordTiers(BogPoint& dictionary, const std::string& path);
// Removes from the dictionary the words of the file that it holds.
void subtractWordFile(BogPoint& dictionary, const std::string& path);

// What is wrong with `bytes` (a whole word list or dictionary file) as the
// source of an edit, in words a user can act on; empty when nothing is. A
// dictionary file is damaged when it is cut off: an odd number of bytes after
// the marker, or a last word without its end mark. A word list that gives no
// word the language can store (empty, only a byte-order mark, UTF-16 or
// UTF-32 text, a first line that starts with no letter, every line with a
// letter the language lacks) is a problem only when `wordsRequired`.
std::string wordFileProblem(const Language& language, std::string_view bytes, bool wordsRequired);
// What is wrong with the file at `path` as a scored list (dict score): what
// checkWordFile says, or that no line gives a word the language can store
// with a score that can be read. Empty when at least one line does.
std::string scoredListProblem(const Language& language, const std::string& path);
// Reads the file at `path` and answers wordFileProblem for it, or
// "cannot be read: <the system's reason>" when it cannot be read.
std::string checkWordFile(const Language& language, const std::string& path, bool wordsRequired);

// The two halves of a character group (exposed for tests and tools).
std::uint16_t encodeDicChar(unsigned char c, std::uint16_t filler);
unsigned char decodeDicChar(std::uint16_t group);

}  // namespace bv
