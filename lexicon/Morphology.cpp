/*
 * Wraps one hunspell instance behind a single mutex. open builds it from the .aff and .dic files
 * and records whether the dictionary is UTF-8, so toDic and fromDic convert each word crossing the
 * boundary. analyze is the central query, turning hunspell's text into Analysis records; stems,
 * lemmas, isEntry and the fallback of generate all filter those records. Members that call analyze
 * or isKnown take no lock themselves, because the mutex is not recursive and the inner call locks
 * it.
 */
#include "lexicon/Morphology.h"

#include "lexicon/Encoding.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

#include <hunspell.hxx>

#include <algorithm>

namespace bv::lex {
namespace {

void addOnce(std::vector<std::string>& v, std::string s) {
    if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(std::move(s));
}

// " st:casa fl:S", "de st:do fl:g": fields "key:value"; bare words before the
// stem are the prefix hunspell added.
Morphology::Analysis parseAnalysis(std::string_view line) {
    Morphology::Analysis a;
    std::size_t i = 0;
    bool seenStem = false;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        const std::string_view tok = line.substr(i, j - i);
        i = j;
        if (tok.empty()) continue;
        // A field needs a two-letter key and a non-empty value, so "st:" alone is read as a bare
        // word.
        if (tok.size() > 3 && tok[2] == ':') {
            const std::string_view key = tok.substr(0, 2), value = tok.substr(3);
            if (key == "st") {
                if (!seenStem) a.stem = std::string(value);
                seenStem = true;
            } else if (key == "fl") {
                a.flags += value;
            } else if (key == "pa" || key == "ip" || key == "is" || key == "ts" || key == "sp" || key == "ds") {
                if (key != "pa") a.flags += std::string(key) + ":" + std::string(value);
            }
        } else if (!seenStem) {
            a.prefix += tok;
        }
    }
    return a;
}

}  // namespace

Morphology::Morphology() = default;
Morphology::~Morphology() = default;

bool Morphology::open(const std::string& affPath, const std::string& dicPath, std::string* error) {
    std::lock_guard lock(mutex_);
    // The old instance is dropped first, so a failed open leaves the object closed rather than on
    // the previous dictionary.
    hunspell_.reset();
    for (const std::string* p : {&affPath, &dicPath})
        if (!TextFile::isReadableFile(*p)) {
            if (error) *error = *p + ": cannot be read";
            return false;
        }
    hunspell_ = std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str());
    std::string enc = hunspell_->get_dict_encoding();
    // Upper-cases ASCII letters so that "utf-8" and "UTF-8" both select UTF-8; any other encoding
    // goes through Windows-1252.
    for (char& c : enc) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    utf8_ = enc == "UTF-8" || enc == "UTF8";
    return true;
}

bool Morphology::openNamed(const std::string& dir, const std::string& name, std::string* error) {
    return open(dir + "/" + name + ".aff", dir + "/" + name + ".dic", error);
}

bool Morphology::isOpen() const {
    std::lock_guard lock(mutex_);
    return hunspell_ != nullptr;
}

std::string Morphology::toDic(std::string_view utf8) const {
    return utf8_ ? std::string(utf8) : Cp1252::fromUtf8(utf8);
}

std::string Morphology::fromDic(const std::string& s) const {
    return utf8_ ? s : Cp1252::toUtf8(s);
}

bool Morphology::isKnown(std::string_view word) const {
    std::lock_guard lock(mutex_);
    if (!hunspell_ || word.empty()) return false;
    return hunspell_->spell(toDic(word));
}

bool Morphology::isKnownLowerCase(std::string_view word) const {
    return isKnown(lowerUtf8(word));
}

std::vector<Morphology::Analysis> Morphology::analyze(std::string_view word) const {
    std::vector<Analysis> out;
    std::lock_guard lock(mutex_);
    if (!hunspell_ || word.empty()) return out;
    const std::string lower = lowerUtf8(word);
    // Two passes: the lower-case form, then (the null entry) the word as given. The second pass is
    // skipped when the word is already lower case and never runs once the first pass found
    // analyses. "Berlin" is tried as "berlin" first and as "Berlin" only if that gives nothing.
    for (const std::string* w : {&lower, static_cast<const std::string*>(nullptr)}) {
        const std::string asGiven(word);
        const std::string& ask = w ? *w : asGiven;
        if (!w && asGiven == lower) break;
        for (const std::string& line : hunspell_->analyze(toDic(ask))) {
            Analysis a = parseAnalysis(fromDic(line));
            // Lines without a stem carry nothing the callers use and are dropped.
            if (!a.stem.empty()) out.push_back(std::move(a));
        }
        if (!out.empty()) break;
    }
    return out;
}

std::vector<std::string> Morphology::stems(std::string_view word) const {
    std::vector<std::string> out;
    for (const Analysis& a : analyze(word)) addOnce(out, a.stem);
    return out;
}

std::vector<std::string> Morphology::lemmas(std::string_view word) const {
    std::vector<std::string> out;
    for (const Analysis& a : analyze(word)) {
        if (!a.prefix.empty()) continue;
        addOnce(out, a.stem);
    }
    return out;
}

bool Morphology::isEntry(std::string_view word) const {
    const std::string lower = lowerUtf8(word);
    for (const Analysis& a : analyze(word))
        if (a.isEntry() && (a.stem == word || a.stem == lower)) return true;
    return false;
}

std::vector<std::string> Morphology::generate(std::string_view word, std::string_view like) const {
    std::vector<std::string> out;
    const std::string w = lowerUtf8(word), l = lowerUtf8(like);
    {
        std::lock_guard lock(mutex_);
        if (!hunspell_ || w.empty() || l.empty()) return out;
        for (const std::string& s : hunspell_->generate(toDic(w), toDic(l))) addOnce(out, fromDic(s));
    }
    if (!out.empty()) return out;
    // Move the ending: like = common + likeEnd, its lemma = common + lemmaEnd;
    // word = base + lemmaEnd gives base + likeEnd.
    for (const Analysis& a : analyze(l)) {
        // A prefixed analysis is a different word, and an entry has no ending to move.
        if (!a.prefix.empty() || a.isEntry()) continue;
        // Trace for word "vivienda", like "casas", lemma "casa": common is 4, lemmaEnd is "" and
        // likeEnd is "s". "vivienda" ends in "", so the candidate is "viviendas".
        const std::string lemma = lowerUtf8(a.stem);  // compared with the lower-case `l`
        std::size_t common = 0;
        while (common < lemma.size() && common < l.size() && lemma[common] == l[common]) ++common;
        while (common > 0 && (static_cast<unsigned char>(l[common]) & 0xC0) == 0x80) --common;  // whole characters
        const std::string lemmaEnd = lemma.substr(common), likeEnd = l.substr(common);
        if (w.size() < lemmaEnd.size() || w.compare(w.size() - lemmaEnd.size(), lemmaEnd.size(), lemmaEnd) != 0)
            continue;
        const std::string candidate = w.substr(0, w.size() - lemmaEnd.size()) + likeEnd;
        // When lemmaEnd equals likeEnd the candidate is the word itself, and it is kept without
        // asking hunspell.
        if (candidate == w) {
            addOnce(out, candidate);
            continue;
        }
        for (const Analysis& c : analyze(candidate))
            if (c.prefix.empty() && lowerUtf8(c.stem) == w && c.flags == a.flags) {
                addOnce(out, candidate);
                break;
            }
    }
    return out;
}

}  // namespace bv::lex
