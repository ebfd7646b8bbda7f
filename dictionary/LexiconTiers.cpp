/*
 * Reads the word lists behind a dictionary and gives its stored words lexicon scores, lemmas and
 * spellings. applyLexiconTiers works in two passes. First it folds each list spelling to a key
 * with keyOf and keeps the best lexicon score per key. Then it walks every stored word of lengths
 * 2..25 and scores each unscored one, by its kept key or else by its own lower-case letters.
 * lemmasOf uses the same line reading, and spellingsOf repeats it without messages. A spelling
 * counts only when it folds to a stored word (hasWord) or to the asked word's key (keyOf).
 */
#include "dictionary/LexiconTiers.h"

#include "dictionary/Ordstribe.h"
#include "lexicon/Encoding.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <unordered_map>

namespace bv {
namespace {

constexpr std::string_view kOpenFailed = "Error en la abertura del archivo del diccionario";

// The key of the scores table for a Windows-1252 spelling, or "" when the
// language cannot store it.
std::string keyOf(const Language& language, std::string_view cp1252) {
    // 64 bytes is enough: toCodesQuiet writes no more than the buffer size, and any word longer
    // than 25 letters is turned away by the length check below.
    char codes[64];
    const int n = language.toCodesQuiet(cp1252, codes, sizeof codes);
    // An unknown byte gives -1, so it falls out here together with words of 0, 1 or more than 25
    // letters; every caller reads an empty key as "cannot be stored".
    if (n < BogPoint::kMinLength || n > BogPoint::kMaxLength) return {};
    // Only the letter's place (code AND 31) over 0x40 is kept, so the key is always in the
    // 0x40..0x5F form; code 0x5A stays 0x5A.
    for (int i = 0; i < n; ++i) codes[i] = static_cast<char>((static_cast<unsigned char>(codes[i]) & 31) | 0x40);
    return std::string(codes, static_cast<std::size_t>(n));
}

// Every word of a word list as UTF-8 (cut at its first blank or ';').
template <class F>
bool forEachSpelling(BogPoint& dictionary, const std::string& path, F&& f) {
    std::string bytes;
    if (!TextFile::read(path, bytes)) {
        dictionary.host().report(kOpenFailed, path, Icon::Error);
        return false;
    }
    // The UTF-8 byte-order mark is dropped before the encoding test so that it does not stick to
    // the first spelling.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.erase(0, 3);
    // The whole file is judged at once: unless every byte sequence is valid UTF-8, each line is
    // read as Windows-1252 and converted.
    const bool utf8 = Cp1252::isValidUtf8(bytes);
    for (std::string_view line : TextFile::splitLines(bytes)) {
        // A line without a blank, tab or ';' gives npos, and substr then keeps the whole line;
        // "casa;n" yields "casa".
        line = line.substr(0, line.find_first_of(" \t;"));
        if (line.empty()) continue;
        const std::string spelling = utf8 ? std::string(line) : Cp1252::toUtf8(line);
        f(spelling);
    }
    return true;
}

}  // namespace

TierSummary applyLexiconTiers(BogPoint& dictionary, const lex::Lexicon& lexicon,
                              const std::vector<std::string>& wordLists) {
    const Language& language = dictionary.language();
    WordScores& scores = dictionary.scores();
    std::unordered_map<std::string, int> best;
    for (const std::string& path : wordLists)
        forEachSpelling(dictionary, path, [&](const std::string& spelling) {
            const std::string key = keyOf(language, Cp1252::fromUtf8(spelling));
            // This skips spellings that cannot be stored, keys that already have a score, and
            // spellings that fold to no stored word.
            if (key.empty() || scores.find(key) || !dictionary.hasWord(Cp1252::fromUtf8(spelling))) return;
            const int s = lexicon.score(spelling);
            auto [it, fresh] = best.emplace(key, s);
            // emplace keeps the first score of a new key; a later spelling of the same key
            // replaces it only when higher, so each key ends with its maximum.
            if (!fresh && s > it->second) it->second = s;
        });
    TierSummary summary;
    for (int len = BogPoint::kMinLength; len <= BogPoint::kMaxLength; ++len) {
        std::vector<std::string> words;
        // Every stored word is on exactly one position-0 list, the one for its first letter, so
        // walking all 32 letters there gives each word of this length once.
        for (int c = 0; c < 32; ++c)
            dictionary.ordstribe(len).walkList(0, c, [&](const char* codes) {
                // walkList reuses one NUL-ended buffer, so the len letters are copied out.
                words.emplace_back(codes, static_cast<std::size_t>(len));
                return true;
            });
        for (std::string& w : words) {
            if (scores.find(w)) continue;
            for (char& ch : w) ch = static_cast<char>((static_cast<unsigned char>(ch) & 31) | 0x40);
            int s;
            if (auto it = best.find(w); it != best.end()) {
                s = it->second;
            } else {
                // toExternal writes a NUL after the letters, hence the extra byte, which the
                // resize trims off.
                std::string external(w.size() + 1, '\0');
                language.toExternal(w, external.data());
                external.resize(w.size());
                s = lexicon.score(lex::lowerUtf8(Cp1252::toUtf8(external)));
            }
            scores.set(w, s);
            ++summary.judged;
            // perScore has 101 slots, so a score used here must lie in 0..100.
            ++summary.perScore[static_cast<std::size_t>(s)];
        }
    }
    return summary;
}

WordLemmas lemmasOf(BogPoint& dictionary, const lex::Lexicon& lexicon, const std::vector<std::string>& wordLists) {
    WordLemmas out;
    const Language& language = dictionary.language();
    for (const std::string& path : wordLists)
        forEachSpelling(dictionary, path, [&](const std::string& spelling) {
            const std::string word = Cp1252::fromUtf8(spelling);
            // The spelling itself, not the folded word, goes to the lexicon for its analyses.
            if (word.size() < WordLemmas::kMinLetters || !dictionary.hasWord(word)) return;
            std::vector<std::string> lemmas;
            for (const std::string& l : lexicon.lemmas(spelling)) lemmas.push_back(Cp1252::fromUtf8(l));
            out.add(language, word, lemmas);
        });
    return out;
}

std::vector<std::string> spellingsOf(const BogPoint& dictionary, std::string_view external,
                                     const std::vector<std::string>& wordLists) {
    const Language& language = dictionary.language();
    const std::string key = keyOf(language, external);
    std::vector<std::string> out;
    for (const std::string& path : wordLists) {
        std::string bytes;
        if (!TextFile::read(path, bytes)) continue;
        const bool utf8 = Cp1252::isValidUtf8(bytes);
        for (std::string_view line : TextFile::splitLines(bytes)) {
            line = line.substr(0, line.find_first_of(" \t;"));
            if (line.empty()) continue;
            const std::string spelling = utf8 ? std::string(line) : Cp1252::toUtf8(line);
            // An empty key matches nothing, so the fallback below answers. A spelling that appears
            // in two lists is kept once.
            if (!key.empty() && keyOf(language, Cp1252::fromUtf8(spelling)) == key &&
                std::find(out.begin(), out.end(), spelling) == out.end())
                out.push_back(spelling);
        }
    }
    if (out.empty()) out.push_back(lex::lowerUtf8(Cp1252::toUtf8(external)));
    return out;
}

}  // namespace bv
