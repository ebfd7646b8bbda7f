/*
 * Checks libhyphen pattern files with its own checker before the library parses them, then finds
 * hyphenation points in words. Loading runs load (a size-capped read), then fromBytes, then
 * check(), and then the library reads an in-memory stream. The resulting HyphenDict is owned by a
 * Patterns object that all copies share, and it is freed with the last copy. breaks() lower-cases
 * a word, spells it in the dictionary's character set, and turns the library's odd-valued
 * positions into 1-based code-point offsets.
 */
#include "lexicon/Hyphenator.h"

#include "platform/TextFile.h"

#include <hyphen.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bv {

// Owns the library's dictionary. utf8 records whether its patterns are UTF-8, so breaks() knows
// how to spell words for it.
struct Hyphenator::Patterns {
    HyphenDict* dict = nullptr;
    bool utf8 = true;
    ~Patterns() {
        if (dict) hnj_hyphen_free(dict);
    }
};

namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Decodes one UTF-8 sequence at `i`; false for a malformed one.
bool nextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
    // Unlike the decoder in Encoding, this one leaves i unchanged on failure and moves it only
    // past a complete, valid sequence.
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        cp = b;
    } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
        cp = b & 0x1Fu, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0Fu, extra = 2;
    } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
        cp = b & 0x07u, extra = 3;
    } else {
        return false;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The lower case of the letters the patterns of these languages spell.
char32_t lower(char32_t c) {
    // Only ASCII and Latin-1 capitals are folded; letters above 0xFF pass through unchanged.
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

bool isLetter(char32_t c) {
    // Accepts lower-case letters only: a–z, ß to ÿ except ÷, and œ, š, ž. Digits, apostrophes and
    // hyphens do not count, so a word containing them gets no breaks.
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0x153 || c == 0x161 ||
           c == 0x17E;
}

bool keywordLine(std::string_view line) {
    // A keyword line is the keyword, one space and one or two digits. "LEFTHYPHENMIN 2" passes;
    // "LEFTHYPHENMIN 100" and a tab separator do not.
    for (std::string_view k : {"LEFTHYPHENMIN", "RIGHTHYPHENMIN", "COMPOUNDLEFTHYPHENMIN", "COMPOUNDRIGHTHYPHENMIN"}) {
        if (!startsWith(line, k)) continue;
        std::string_view rest = line.substr(k.size());
        if (rest.empty() || rest.front() != ' ') return false;
        rest.remove_prefix(1);
        if (rest.empty() || rest.size() > 2) return false;
        return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

}  // namespace

std::string Hyphenator::check(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) return "the pattern file is larger than 4 MiB";
    const auto lines = TextFile::splitLines(bytes);
    if (lines.empty()) return "the pattern file is empty";
    const std::string& charset = lines[0];
    const bool utf8 = charset == "UTF-8";
    if (!utf8 && charset != "ISO8859-1") return "the pattern file names no character set it can be read in";
    size_t patterns = 0;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (line.size() > kMaxLine) return where + "longer than " + std::to_string(kMaxLine) + " bytes";
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t') return where + "a control character";
        if (line.empty() || line[0] == '#' || line[0] == '%') continue;
        if (keywordLine(line) || line == "NEXTLEVEL") continue;
        if (startsWith(line, "NOHYPHEN ")) {
            // Characters after which no hyphen goes, comma-separated.
            const std::string list = line.substr(9);
            // For example, "NOHYPHEN -,'" passes, while "NOHYPHEN " alone leaves an empty list and
            // is refused.
            if (list.empty() || list.find(' ') != std::string::npos || list.size() > 40)
                return where + "a NOHYPHEN list this program does not take";
            continue;
        }
        // Trailing blanks after a pattern are left to the library, which skips them.
        std::string_view pattern(line);
        while (!pattern.empty() && (pattern.back() == ' ' || pattern.back() == '\t')) pattern.remove_suffix(1);
        // A plain pattern: letters, digits and the word-edge dot; at least one letter.
        size_t i = 0;
        bool letter = false;
        // Any other ASCII byte, such as a capital or the '/' of a replacement pattern, refuses the
        // whole file. Allowed are digits, '.', an apostrophe, a hyphen and a lower-case letter.
        while (i < pattern.size()) {
            const auto c = static_cast<unsigned char>(pattern[i]);
            if (c >= '0' && c <= '9') {
                ++i;
                continue;
            }
            if (c == '.') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '-') {  // an apostrophe or a hyphen of the word itself
                letter = true;
                ++i;
                continue;
            }
            if (c < 0x80) {
                if (!std::islower(c)) return where + "not a pattern";
                letter = true;
                ++i;
                continue;
            }
            // In an ISO8859-1 file, every byte from 0x80 up is taken as a letter without further
            // checks.
            if (!utf8) {
                letter = true;
                ++i;
                continue;
            }
            char32_t cp = 0;
            // A non-ASCII letter in a UTF-8 file must decode fully; nextCodePoint then moves i
            // past the whole sequence.
            if (!nextCodePoint(pattern, i, cp)) return where + "not UTF-8";
            letter = true;
        }
        if (!letter) return where + "a pattern without letters";
        ++patterns;
    }
    if (patterns == 0) return "the pattern file holds no patterns";
    return {};
}

std::optional<Hyphenator> Hyphenator::fromBytes(std::string_view bytes, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Hyphenator> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The checker runs first, so the library's parser only sees files that passed it.
    if (std::string why = check(bytes); !why.empty()) return fail(why);
    // The library's reader takes a stream; one in memory keeps a file out of it.
    std::string copy(bytes);
    FILE* f = fmemopen(copy.data(), copy.size(), "r");
    if (!f) return fail("cannot read the patterns");
    HyphenDict* dict = hnj_hyphen_load_file(f);
    std::fclose(f);
    if (!dict) return fail("the patterns could not be loaded");
    auto p = std::make_shared<Patterns>();
    p->dict = dict;
    p->utf8 = dict->utf8 != 0;
    Hyphenator h;
    h.patterns_ = std::move(p);
    return h;
}

std::optional<Hyphenator> Hyphenator::load(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why, kMaxFileBytes)) {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    }
    auto h = fromBytes(bytes, &why);
    if (!h && error) *error = path + ": " + why;
    return h;
}

std::string Hyphenator::languageCode(std::string_view language) {
    std::string l;
    // Only ASCII is lower-cased, byte by byte. So "Español" matches, but "ESPAÑOL" does not,
    // because its Ñ keeps its bytes.
    for (char c : language) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Name {
        const char* code;
        std::initializer_list<const char*> names;
    };
    // The Norwegian names and the number 4 lead to the Danish patterns. The first entry holding
    // the name wins.
    static const Name kNames[] = {
        {"es", {"es", "9", "spanish", "español", "espanol", "es_es"}},
        {"da", {"da", "0", "danish", "dansk", "da_dk", "4", "norwegian", "no", "nb"}},
        {"de", {"de", "2", "german", "deutsch", "de_de"}},
        {"sv", {"sv", "3", "swedish", "svenska", "sv_se"}},
        {"is", {"is", "5", "icelandic", "íslenska", "is_is"}},
        {"en", {"en", "10", "english", "en_us"}},
    };
    for (const Name& n : kNames)
        for (const char* name : n.names)
            if (l == name) return n.code;
    return {};
}

std::string Hyphenator::patternDirectory() {
    const char* dir = std::getenv("BRISVANE_HYPHEN_DIR");
    // An empty variable counts as unset.
    return dir && *dir ? std::string(dir) : std::string("/usr/share/hyphen");
}

std::optional<Hyphenator> Hyphenator::forLanguage(std::string_view language, std::string* error) {
    const std::string code = languageCode(language);
    if (code.empty()) {
        if (error) *error = "no hyphenation patterns for the language " + std::string(language);
        return std::nullopt;
    }
    static const std::pair<const char*, const char*> kFiles[] = {
        {"es", "hyph_es_ES.dic"}, {"da", "hyph_da_DK.dic"}, {"de", "hyph_de_DE.dic"},
        {"sv", "hyph_sv_SE.dic"}, {"is", "hyph_is_IS.dic"}, {"en", "hyph_en_US.dic"}};
    for (const auto& [c, file] : kFiles)
        if (code == c) return load(patternDirectory() + "/" + file, error);
    return std::nullopt;
}

std::vector<int> Hyphenator::breaks(std::string_view utf8Word) const {
    std::vector<int> out;
    if (!patterns_ || !patterns_->dict) return out;
    // The word lower-cased in the patterns' character set.
    std::string word;
    size_t letters = 0;
    for (size_t i = 0; i < utf8Word.size();) {
        char32_t cp = 0;
        // Gives no breaks at all for any malformed sequence, any non-letter, a character above
        // 0xFF for an ISO8859-1 file, or a word over kMaxWord code points.
        if (!nextCodePoint(utf8Word, i, cp)) return out;
        cp = lower(cp);
        if (!isLetter(cp)) return out;
        if (patterns_->utf8) {
            appendUtf8(word, cp);
        } else {
            if (cp > 0xFF) return out;
            word += static_cast<char>(cp);
        }
        if (++letters > kMaxWord) return out;
    }
    // A single letter has no place between letters to break.
    if (letters < 2) return out;
    const int size = static_cast<int>(word.size());
    std::vector<char> hyphens(word.size() + 5, 0);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const HyphenDict* d = patterns_->dict;
    // Neither minimum goes below 2, so no break leaves fewer than two letters on either side.
    const int lh = std::max(2, static_cast<int>(d->lhmin));
    const int rh = std::max(2, static_cast<int>(d->rhmin));
    hnj_hyphen_hyphenate3(patterns_->dict, word.c_str(), size, hyphens.data(), nullptr, &rep, &pos, &cut, lh, rh,
                          d->clhmin, d->crhmin);
    // A UTF-8 word's vector is per character once the library has normalised it.
    if (rep) {
        // When the library filled rep, it holds one entry per byte of the word. Each entry is
        // freed, then the three arrays.
        for (int k = 0; k < size; ++k) std::free(rep[k]);
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }
    // An odd value at index i allows a break after the first i+1 code points. If hyphens[1] is odd
    // for "casa", 2 is returned, giving "ca-sa". The index of the last letter is never tested.
    for (size_t i = 0; i + 1 < letters; ++i)
        if (hyphens[i] & 1) out.push_back(static_cast<int>(i) + 1);
    return out;
}

}  // namespace bv
