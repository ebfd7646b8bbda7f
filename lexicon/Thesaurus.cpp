/*
 * Loads a thesaurus into one UTF-8 string and indexes it without copying words. parse drops a
 * byte-order mark, takes the first line as the encoding name, converts the rest with toUtf8, then
 * scans "headword|N" lines and records each entry as offsets into text_. sorted_ lists entry
 * numbers by headword so findExact and meaningsOf can binary-search. meaningsAt splits meaning
 * lines again on every call, so each Meaning holds views into text_ that the next load or parse
 * invalidates; both start by resetting the whole object.
 */
#include "lexicon/Thesaurus.h"

#include "lexicon/Encoding.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>

namespace bv::lex {
namespace {

// Strips only space, tab and CR from both ends; LF and other blanks stay.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next line of `text` from `pos` (without its LF); moves `pos` past it.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = text.find('\n', pos);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(pos, stop - pos);
    // With no LF left, pos jumps to the end, which ends every caller's `pos < size` loop; a last
    // line without LF is still returned.
    pos = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

// Only a note closing the synonym is removed: "feliz (similar term)" finds '(' at 6 and yields
// "feliz". `open > 0` keeps a synonym that is wholly in parentheses, such as "(x)", as written.
std::string_view Thesaurus::plainTerm(std::string_view synonym) {
    synonym = trim(synonym);
    if (!synonym.empty() && synonym.back() == ')') {
        const std::size_t open = synonym.rfind('(');
        if (open != std::string_view::npos && open > 0) synonym = trim(synonym.substr(0, open));
    }
    return synonym;
}

bool Thesaurus::load(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why)) {
        *this = Thesaurus{};
        if (error) *error = path + ": " + why;
        return false;
    }
    return parse(bytes, error);
}

bool Thesaurus::parse(std::string_view bytes, std::string* error) {
    *this = Thesaurus{};
    // The UTF-8 byte-order mark must go before the first line is read, or it would become part of
    // the encoding name.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::size_t pos = 0;
    const std::string_view first = trim(nextLine(bytes, pos));
    // The encoding line itself is not converted and is not part of text_.
    auto converted = toUtf8(bytes.substr(pos), first);
    if (!converted) {
        if (error) *error = "the thesaurus names an encoding this program does not read (\"" + std::string(first.substr(0, 40)) + "\")";
        return false;
    }
    // Entry offsets and lengths are stored as uint32_t; this bound keeps every cast below in
    // range.
    if (converted->size() >= UINT32_MAX) {
        if (error) *error = "the thesaurus is too large";
        return false;
    }
    encoding_ = std::string(first);
    text_ = std::move(*converted);
    const std::string_view text(text_);
    pos = 0;
    while (pos < text.size()) {
        const std::size_t lineStart = pos;
        const std::string_view line = nextLine(text, pos);
        if (trim(line).empty()) continue;
        // The count follows the last bar, so "a|b|3" gives headword "a|b" with 3 meanings.
        const std::size_t bar = line.rfind('|');
        int count = 0;
        const std::string_view head = bar == std::string_view::npos ? std::string_view{} : trim(line.substr(0, bar));
        const std::string_view num = bar == std::string_view::npos ? std::string_view{} : trim(line.substr(bar + 1));
        // A count such as "3x" parses but leaves res.ptr short of the end, so the line is rejected
        // below.
        const auto res = std::from_chars(num.data(), num.data() + num.size(), count);
        if (head.empty() || num.empty() || res.ec != std::errc{} || res.ptr != num.data() + num.size() || count < 1 ||
            count > kMaxMeanings) {
            // Each skipped line adds one; meaning lines after a rejected headword line are then
            // tried as headword lines in turn.
            ++problems_;  // a stray line: look for the next headword on the next line
            continue;
        }
        Entry e;
        e.headOffset = static_cast<std::uint32_t>(head.data() - text.data());
        e.headLength = static_cast<std::uint32_t>(head.size());
        e.meaningsOffset = static_cast<std::uint32_t>(pos);
        int got = 0;
        // Meaning lines are taken without checking their shape; a blank line here counts as a
        // meaning.
        while (got < count && pos < text.size()) {
            nextLine(text, pos);
            ++got;
        }
        (void)lineStart;
        if (got < count) {
            // The entry stays with the lines found, possibly none.
            ++problems_;  // cut off: keep the lines there are
        }
        e.meaningCount = static_cast<std::uint32_t>(got);
        entries_.push_back(e);
    }
    sorted_.resize(entries_.size());
    for (std::uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    auto headOf = [&](std::uint32_t i) {
        return text.substr(entries_[i].headOffset, entries_[i].headLength);
    };
    // Byte order of UTF-8 equals code-point order; stable_sort keeps duplicate headwords in file
    // order, which meaningsOf then follows.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return headOf(a) < headOf(b); });
    return true;
}

// The part of speech is the text before the first bar; each later field goes through plainTerm and
// empty results are dropped. A line without a bar yields its whole trimmed text as part of speech
// and no synonyms.
std::vector<Thesaurus::Meaning> Thesaurus::meaningsAt(const Entry& e) const {
    std::vector<Meaning> out;
    const std::string_view text(text_);
    std::size_t pos = e.meaningsOffset;
    for (std::uint32_t k = 0; k < e.meaningCount && pos < text.size(); ++k) {
        std::string_view line = nextLine(text, pos);
        Meaning m;
        std::size_t bar = line.find('|');
        m.partOfSpeech = trim(line.substr(0, bar));
        while (bar != std::string_view::npos) {
            line.remove_prefix(bar + 1);
            bar = line.find('|');
            const std::string_view term = plainTerm(line.substr(0, bar));
            if (!term.empty()) m.synonyms.push_back(term);
        }
        out.push_back(std::move(m));
    }
    return out;
}

// `count` must not be null; it receives how many entries share the headword, and the first of them
// in file order is returned.
const Thesaurus::Entry* Thesaurus::findExact(std::string_view headword, std::size_t* count) const {
    const std::string_view text(text_);
    auto headOf = [&](std::uint32_t i) { return text.substr(entries_[i].headOffset, entries_[i].headLength); };
    auto lo = std::lower_bound(sorted_.begin(), sorted_.end(), headword,
                               [&](std::uint32_t i, std::string_view w) { return headOf(i) < w; });
    auto hi = lo;
    while (hi != sorted_.end() && headOf(*hi) == headword) ++hi;
    *count = static_cast<std::size_t>(hi - lo);
    return lo == hi ? nullptr : &entries_[*lo];
}

std::vector<Thesaurus::Meaning> Thesaurus::meaningsOf(std::string_view headword) const {
    std::vector<Meaning> out;
    auto collect = [&](std::string_view w) {
        const std::string_view text(text_);
        auto headOf = [&](std::uint32_t i) { return text.substr(entries_[i].headOffset, entries_[i].headLength); };
        auto lo = std::lower_bound(sorted_.begin(), sorted_.end(), w,
                                   [&](std::uint32_t i, std::string_view x) { return headOf(i) < x; });
        for (; lo != sorted_.end() && headOf(*lo) == w; ++lo)
            for (Meaning& m : meaningsAt(entries_[*lo])) out.push_back(std::move(m));
    };
    collect(headword);
    // The lower-case form is tried only when the exact spelling gave no meanings and lowering
    // changes it.
    if (out.empty()) {
        const std::string lower = lowerUtf8(headword);
        if (lower != headword) collect(lower);
    }
    return out;
}

// An entry with zero meanings still counts here, although meaningsOf returns nothing for it.
bool Thesaurus::hasHeadword(std::string_view headword) const {
    std::size_t n = 0;
    if (findExact(headword, &n)) return true;
    const std::string lower = lowerUtf8(headword);
    return lower != headword && findExact(lower, &n) != nullptr;
}

}  // namespace bv::lex
