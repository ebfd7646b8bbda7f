/*
 * Parses a short-word list into entries, keeping the order in which words first appear. A repeated
 * word merges its clues into the first entry. parse resets the whole object before reading, so a
 * rejected file leaves the list and its problems empty. After parsing, sorted_ holds the entry
 * numbers in byte order of the words, and find binary-searches it with the same upper-casing used
 * when the words were stored.
 */
#include "lexicon/ShortWords.h"

#include "lexicon/Encoding.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace bv::lex {
namespace {

// Only a trailing '\r' is removed, which strips the end of CRLF lines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// C0 controls and DEL are caught byte by byte. C1 controls are caught as a 0xC2 lead byte followed
// by 0x80 to 0x9F.
bool hasControl(std::string_view s) {
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
    }
    // C1 controls U+0080..U+009F (UTF-8 C2 80..C2 9F)
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return true;
    return false;
}

// Letters only: ASCII letters and any non-ASCII character (accented letters).
bool isWordText(std::string_view s) {
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && !((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) return false;
    }
    return true;
}

}  // namespace

bool ShortWords::load(const std::string& path, std::string* error) {
    std::string bytes, why;
    // The file is read with a limit of 16 MiB (16 << 20 bytes).
    if (!TextFile::read(path, bytes, &why, std::size_t{16} << 20)) {
        *this = ShortWords{};
        if (error) *error = path + ": " + why;
        return false;
    }
    return parse(bytes, error);
}

bool ShortWords::parse(std::string_view bytes, std::string* error) {
    *this = ShortWords{};
    // A UTF-8 byte order mark would otherwise keep the first line from matching kFirstLine.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::vector<std::string> lines = TextFile::splitLines(bytes);
    if (lines.empty() || trim(lines[0]) != kFirstLine) {
        if (error) *error = "not a short-word list (the first line must be \"" + std::string(kFirstLine) + "\")";
        return false;
    }
    std::map<std::string, std::size_t> index;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = trim(lines[n]);
        if (line.empty() || line.front() == '#') continue;
        // n is a 0-based index, so n + 1 is the line number as a person counts it.
        auto bad = [&](const std::string& why) { problems_.push_back("line " + std::to_string(n + 1) + ": " + why); };
        if (!Cp1252::isValidUtf8(line)) {
            bad("not UTF-8 text");
            continue;
        }
        if (hasControl(line)) {
            bad("holds a control character");
            continue;
        }
        const std::size_t a = line.find(';');
        // The second ';' is searched for only after the first. Everything after it, including
        // further ';', is the clue.
        const std::size_t b = a == std::string_view::npos ? a : line.find(';', a + 1);
        if (b == std::string_view::npos) {
            bad("expected WORD;SCORE;CLUE");
            continue;
        }
        const std::string_view wordText = trim(line.substr(0, a));
        const std::string_view scoreText = trim(line.substr(a + 1, b - a - 1));
        const std::string_view clue = trim(line.substr(b + 1));
        // The length is counted in characters, not bytes: "AÑO" is 3 letters.
        const std::size_t letters = utf8Length(wordText);
        if (wordText.empty() || letters > kMaxLetters || !isWordText(wordText)) {
            bad("the word must be 1 to " + std::to_string(kMaxLetters) + " letters");
            continue;
        }
        int score = -1;
        // The whole trimmed text must be digits in range: "5x", "+5" and "101" are all rejected.
        const auto res = std::from_chars(scoreText.data(), scoreText.data() + scoreText.size(), score);
        if (scoreText.empty() || res.ec != std::errc{} || res.ptr != scoreText.data() + scoreText.size() || score < 0 ||
            score > 100) {
            bad("the score must be a whole number 0-100");
            continue;
        }
        if (clue.empty() || clue.size() > kMaxClueBytes) {
            bad("the clue must be 1 to " + std::to_string(kMaxClueBytes) + " bytes");
            continue;
        }
        // The key is upper case, so "año" and "AÑO" on separate lines are the same word.
        std::string word = upperUtf8(wordText);
        auto it = index.find(word);
        if (it != index.end()) {
            Entry& e = entries_[it->second];
            // A conflicting score rejects the line and keeps the first score. A matching score
            // adds the clue unless that clue is already listed.
            if (e.score != score) {
                bad(word + ": a second score (" + std::to_string(score) + "; the first was " + std::to_string(e.score) + ")");
                continue;
            }
            if (std::find(e.clues.begin(), e.clues.end(), clue) == e.clues.end()) e.clues.emplace_back(clue);
            continue;
        }
        index.emplace(word, entries_.size());
        entries_.push_back(Entry{std::move(word), score, {std::string(clue)}});
    }
    sorted_.clear();
    // std::map iterates its keys in ascending std::string order, which is the order the
    // lower_bound comparator in find assumes.
    for (const auto& [w, i] : index) sorted_.push_back(i);
    return true;
}

const ShortWords::Entry* ShortWords::find(std::string_view word) const {
    const std::string key = upperUtf8(word);
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                               [&](std::size_t i, const std::string& k) { return entries_[i].word < k; });
    return it != sorted_.end() && entries_[*it].word == key ? &entries_[*it] : nullptr;
}

}  // namespace bv::lex
