/*
 * Records which dictionary words are forms of the same lemma and keeps that record in a text side
 * file. add folds a word and its lemmas to letter keys and gives each lemma key a number in ids_.
 * It lists those numbers per word key in groups_ and the lemma keys per word in lines_. groupsOf
 * and share read groups_, write prints lines_ in key order, and read rebuilds everything by
 * passing each parsed line to add. The check line binds the file to one dictionary file, and
 * checkOf derives that check from a loaded dictionary.
 */
#include "dictionary/WordLemmas.h"

#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/Ordstribe.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace bv {

// Adds every stored word, from kMinLength to kMaxLength letters and for each of the 32 values
// given to walkList, to a Check in external form; since Check sums per-word hashes, the walk order
// does not change the result.
WordScores::Check WordLemmas::checkOf(const BogPoint& dictionary) {
    WordScores::Check check;
    const Language& language = dictionary.language();
    char external[BogPoint::kMaxLength + 1];
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len)
        for (int c = 0; c < 32; ++c)
            dictionary.ordstribe(len).walkList(0, c, [&](const char* codes) {
                const std::string_view w(codes, static_cast<std::size_t>(len));
                language.toExternal(w, external);
                check.add(std::string_view(external, w.size()));
                return true;
            });
    return check;
}

// Keeps the low five bits of each letter code with 0x40 set, so codes 1 and 33 both give 0x41 and
// spellings that fold alike share a key; a byte with code 0 empties the whole key, which add then
// drops as shorter than kMinLetters.
std::string WordLemmas::keyOf(const Language& language, std::string_view word) {
    std::string key;
    key.reserve(word.size());
    for (char ch : word) {
        const auto b = static_cast<unsigned char>(ch);
        const unsigned char code = language.codeOf(b);
        if (code == 0) return {};
        key.push_back(static_cast<char>((code & 31) | 0x40));
    }
    return key;
}

std::uint32_t WordLemmas::idOf(const std::string& key) {
    // emplace numbers only keys not yet seen (0, 1, 2 in order of first sight); a key met again
    // keeps its first number.
    auto [it, fresh] = ids_.emplace(key, static_cast<std::uint32_t>(ids_.size()));
    return it->second;
}

void WordLemmas::link(const std::string& key, std::uint32_t id) {
    std::vector<std::uint32_t>& g = groups_[key];
    // Keeps each list free of duplicates, so a number reached twice, as the word itself and as a
    // lemma, is listed once.
    if (std::find(g.begin(), g.end(), id) == g.end()) g.push_back(id);
}

void WordLemmas::add(const Language& language, std::string_view word, const std::vector<std::string>& lemmas) {
    const std::string key = keyOf(language, word);
    if (key.size() < kMinLetters) return;
    std::vector<std::string> lemmaKeys;
    for (const std::string& l : lemmas) {
        const std::string lk = keyOf(language, l);
        // Lemmas that are too short or fold to the word itself are dropped, and two lemma
        // spellings that fold alike count once.
        if (lk.size() < kMinLetters || lk == key) continue;
        if (std::find(lemmaKeys.begin(), lemmaKeys.end(), lk) == lemmaKeys.end()) lemmaKeys.push_back(lk);
    }
    // A word left without lemmas gets no group, so it shares nothing, not even with itself, and
    // the generation stays unchanged.
    if (lemmaKeys.empty()) return;
    generation_ = nextDictionaryGeneration();
    // The word is its own lemma: for TAPA;TAPAR added to an empty table, TAPA gets 0 and TAPAR 1,
    // so groups_ holds TAPA {0, 1} and TAPAR {1}, and share finds 1 in both.
    link(key, idOf(key));
    for (const std::string& lk : lemmaKeys) {
        const std::uint32_t id = idOf(lk);
        link(key, id);
        link(lk, id);
    }
    // One line per word: a word met twice (two spellings) gathers its lemmas.
    auto [at, fresh] = lineOf_.emplace(key, lines_.size());
    if (fresh) {
        lines_.emplace_back(key, lemmaKeys);
    } else {
        auto& mine = lines_[at->second].second;
        for (const std::string& lk : lemmaKeys)
            if (std::find(mine.begin(), mine.end(), lk) == mine.end()) mine.push_back(lk);
    }
}

// The span points into a groups_ list, and a later add that extends that list may move it; the
// empty check avoids folding the word when nothing is recorded.
std::span<const std::uint32_t> WordLemmas::groupsOf(const Language& language, std::string_view word) const {
    if (groups_.empty()) return {};
    auto it = groups_.find(keyOf(language, word));
    if (it == groups_.end()) return {};
    return it->second;
}

bool WordLemmas::share(const Language& language, std::string_view a, std::string_view b) const {
    const auto ga = groupsOf(language, a), gb = groupsOf(language, b);
    for (std::uint32_t x : ga)
        if (std::find(gb.begin(), gb.end(), x) != gb.end()) return true;
    return false;
}

bool WordLemmas::write(const std::string& path, const WordScores::Check& check, const Language& language,
                       std::string* why) const {
    std::string out(kHeader);
    char line[96];
    // Must match, byte for byte, the line read builds from the same check: the sum as 16
    // zero-padded hex digits.
    std::snprintf(line, sizeof line, "\nwords %" PRIu64 " check %016" PRIx64 "\n", check.words, check.sum);
    out += line;
    std::vector<const std::pair<std::string, std::vector<std::string>>*> sorted;
    for (const auto& l : lines_) sorted.push_back(&l);
    // Sorting pointers puts the file in key order, whatever order the words were added in, without
    // copying lines.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    char ext[BogPoint::kMaxLength + 40];
    // Turns a folded key back into the language's external spelling, then from Windows-1252 into
    // UTF-8.
    auto external = [&](const std::string& key) {
        const std::size_t n = std::min(key.size(), sizeof ext - 1);
        language.toExternal(std::string_view(key.data(), n), ext);
        return Cp1252::toUtf8(std::string_view(ext, n));
    };
    for (const auto* l : sorted) {
        out += external(l->first);
        // A semicolon ends the word and spaces separate its lemmas, as in CASAS;CASA CASAR.
        char sep = ';';
        for (const std::string& lk : l->second) {
            out.push_back(sep);
            out += external(lk);
            sep = ' ';
        }
        out.push_back('\n');
    }
    out += "end " + std::to_string(sorted.size()) + "\n";
    return TextFile::writeAtomic(path, out, why);
}

bool WordLemmas::read(const std::string& path, const WordScores::Check& check, const Language& language,
                      std::string* why) {
    *this = WordLemmas{};
    // Every failure empties the table again, so a rejected file leaves no partial lemmas behind.
    auto fail = [&](const std::string& reason) {
        *this = WordLemmas{};
        if (why) *why = path + ": " + reason;
        return false;
    };
    std::string bytes, error;
    if (!TextFile::read(path, bytes, &error)) return fail(error);
    const std::vector<std::string> lines = TextFile::splitLines(bytes);
    if (lines.size() < 3 || lines[0] != kHeader) return fail("is no lemma file");
    char expected[96];
    std::snprintf(expected, sizeof expected, "words %" PRIu64 " check %016" PRIx64, check.words, check.sum);
    if (lines[1] != expected) return fail("was made for another dictionary file");
    std::size_t count = 0;
    bool ended = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("end ", 0) == 0) {
            std::size_t n = 0;
            const auto r = std::from_chars(line.data() + 4, line.data() + line.size(), n);
            // The end line must be all digits, equal the number of word lines read and be the last
            // line; anything else marks the file damaged.
            if (r.ec != std::errc{} || r.ptr != line.data() + line.size() || n != count || i + 1 != lines.size())
                return fail("is damaged at its end");
            ended = true;
            break;
        }
        const std::size_t semi = line.find(';');
        if (semi == std::string::npos || semi == 0 || !Cp1252::isValidUtf8(line)) return fail("line " + std::to_string(i + 1) + " is damaged");
        const std::string word = Cp1252::fromUtf8(std::string_view(line).substr(0, semi));
        std::vector<std::string> lemmas;
        std::string_view rest = std::string_view(line).substr(semi + 1);
        while (!rest.empty()) {
            const std::size_t sp = rest.find(' ');
            const std::string_view l = rest.substr(0, sp);
            // An empty lemma, from two spaces in a row or a trailing space, marks the line
            // damaged.
            if (l.empty()) return fail("line " + std::to_string(i + 1) + " is damaged");
            lemmas.push_back(Cp1252::fromUtf8(l));
            rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
        }
        if (lemmas.empty()) return fail("line " + std::to_string(i + 1) + " is damaged");
        add(language, word, lemmas);
        // Counts every parsed word line, whether or not add keeps it.
        ++count;
    }
    if (!ended) return fail("is cut off");
    return true;
}

}  // namespace bv
