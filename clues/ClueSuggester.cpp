/*
 * Folds text from UTF-8 through Windows-1252 into capital, unaccented letters, and uses that
 * folding to filter the clues a chain of sources proposes. suggest asks each source in turn, trims
 * and de-duplicates its clues, drops those that allowed rejects, marks whether each fits the clue
 * cell, and finally moves the fitting ones ahead. allowed compares the clue's words with the
 * answer and with the crossword's other answers, both by folded form and by lemma. It reads lemmas
 * through lemmasOf, whose cache every call on the suggester shares. TableClueSource stores its
 * answers folded, so a lookup folds its key the same way.
 */
#include "clues/ClueSuggester.h"

#include "clues/ClueFit.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace bv {

namespace {

// A Windows-1252 byte folded: capitals, no accents; 0 for a non-letter.
char foldByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b);
    // Lower-case bytes of the upper range are shifted by 32 onto their capitals, so the switch
    // below lists only capital codes (one byte of the range is left alone).
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) b = static_cast<unsigned char>(b - 32);
    switch (b) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: return 'A';
    case 0xC7: return 'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I';
    case 0xD1: return 'N';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xD8: return 'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U';
    case 0xDD: return 'Y';
    // These four are returned as themselves rather than reduced to a plain letter.
    case 0xC6: case 0xD0: case 0xDE: case 0xDF: return static_cast<char>(b);
    case 0x8A: case 0x9A: return 'S';
    case 0x8E: case 0x9E: return 'Z';
    case 0x9F: case 0xFF: return 'Y';
    default: return 0;
    }
}

bool containsWord(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// True when any word of a also appears in b; both are linear scans, so the cost is the product of
// their sizes.
bool meets(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const auto& x : a)
        if (containsWord(b, x)) return true;
    return false;
}

}  // namespace

TableClueSource::TableClueSource(std::string name, std::vector<std::pair<std::string, std::string>> answerAndClue)
    : name_(std::move(name)), table_(std::move(answerAndClue)) {
    // Answers are folded once here, so clues() only has to fold its key; every matching row is
    // returned, in table order.
    for (auto& [answer, clue] : table_) answer = ClueSuggester::fold(answer);
}

std::vector<std::string> TableClueSource::clues(const std::string& answer) {
    const std::string key = ClueSuggester::fold(answer);
    std::vector<std::string> out;
    for (const auto& [a, clue] : table_)
        if (a == key) out.push_back(clue);
    return out;
}

// Non-letters are dropped entirely, not kept as separators: "abc-d 2" folds to "ABCD".
std::string ClueSuggester::fold(std::string_view utf8) {
    std::string out;
    for (char ch : Cp1252::fromUtf8(utf8)) {
        const char f = foldByte(static_cast<unsigned char>(ch));
        if (f) out += f;
    }
    return out;
}

// Any non-letter ends the current word: "la casa, 2" gives {"LA", "CASA"}.
std::vector<std::string> ClueSuggester::wordsOf(std::string_view utf8) {
    std::vector<std::string> out;
    std::string word;
    for (char ch : Cp1252::fromUtf8(utf8)) {
        const char f = foldByte(static_cast<unsigned char>(ch));
        if (f) {
            word += f;
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

const std::vector<std::string>& ClueSuggester::lemmasOf(const std::string& word) const {
    auto it = lemmaCache_.find(word);
    if (it != lemmaCache_.end()) return it->second;
    // The folded word itself always comes first; allowed relies on front() being the plain folded
    // form.
    std::vector<std::string> out{fold(word)};
    if (lemmas_)
        for (const std::string& l : lemmas_(word)) {
            std::string f = fold(l);
            if (!f.empty() && !containsWord(out, f)) out.push_back(std::move(f));
        }
    // Clearing drops every entry, so a reference returned by an earlier call is no longer valid;
    // callers that keep one across later calls must copy it.
    if (lemmaCache_.size() > 100000) lemmaCache_.clear();
    return lemmaCache_.emplace(word, std::move(out)).first->second;
}

bool ClueSuggester::allowed(std::string_view clue, std::string_view answer, const SuggestContext& context) const {
    const std::string a = fold(answer);
    // An answer with no letters restricts nothing.
    if (a.empty()) return true;
    const std::vector<std::string> answerLemmas = lemmasOf(std::string(answer));  // a copy: the cache may grow
    // The clue's words as written (for the morphology) and folded.
    std::vector<std::string> raw;
    {
        std::string word;
        auto flush = [&] {
            // Words are kept as written, converted back to UTF-8, so the morphology sees their
            // accents; folding happens inside lemmasOf.
            if (!word.empty()) raw.push_back(Cp1252::toUtf8(word));
            word.clear();
        };
        for (char ch : Cp1252::fromUtf8(clue)) {
            if (foldByte(static_cast<unsigned char>(ch)))
                word += ch;
            else
                flush();
        }
        flush();
    }
    std::vector<std::vector<std::string>> clueLemmas;
    for (const std::string& w : raw) clueLemmas.push_back(lemmasOf(w));
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& folded = clueLemmas[i].front();
        if (folded == a) return false;
        // The substring test applies only to answers of four letters or more: SOL does not reject
        // "Solar", but MESA rejects "Mesas".
        if (a.size() >= 4 && folded.find(a) != std::string::npos) return false;
        if (meets(clueLemmas[i], answerLemmas)) return false;
    }
    for (const std::string& other : context.answers) {
        const std::string o = fold(other);
        // Other answers shorter than four letters, and the answer itself, are skipped; for the
        // rest only an exact word or a shared lemma rejects, never a substring.
        if (o.size() < 4 || o == a) continue;
        const std::vector<std::string>& otherLemmas = lemmasOf(other);
        for (const auto& lemmas : clueLemmas)
            if (lemmas.front() == o || meets(lemmas, otherLemmas)) return false;
    }
    return true;
}

std::vector<ClueSuggestion> ClueSuggester::suggest(std::string_view answer, const SuggestContext& context) const {
    // An answer with no letters gives no suggestions; otherwise sources receive it as the caller
    // wrote it, not folded.
    const std::string word = ClueSuggester::fold(answer).empty() ? std::string() : std::string(answer);
    std::vector<ClueSuggestion> out;
    if (word.empty()) return out;
    // Repeats are judged on the trimmed text exactly, so clues differing only in case stay
    // distinct; the first source to give a clue keeps it.
    std::set<std::string> seen;
    for (const auto& source : sources_) {
        std::vector<std::string> clues;
        try {
            clues = source->clues(word);
        } catch (const std::exception&) {
            continue;  // a failing source gives nothing; the others go on
        }
        for (std::string& clue : clues) {
            const auto first = clue.find_first_not_of(" \t\r\n");
            if (first == std::string::npos) continue;
            // Trims spaces, tabs and line breaks at both ends; an all-blank clue was skipped
            // above.
            clue = clue.substr(first, clue.find_last_not_of(" \t\r\n") - first + 1);
            if (!seen.insert(clue).second || !allowed(clue, word, context)) continue;
            // A Fits function, when set, replaces the ClueFit estimate.
            const bool fits = fits_ ? fits_(clue, context.sharedCell) : clueFitsCell(clue, context.sharedCell);
            out.push_back({clue, source->name(), fits});
        }
    }
    // The stable partition keeps source order within the fitting and the non-fitting group.
    std::stable_partition(out.begin(), out.end(), [](const ClueSuggestion& s) { return s.fits; });
    return out;
}

}  // namespace bv
