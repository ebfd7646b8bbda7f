/*
 * Converts text from named encodings into UTF-8 and maps UTF-8 text one code point at a time. Most
 * functions go through one decode, transform and encode loop (mapUtf8). The Latin-1 and Latin-9
 * paths map bytes directly, and startsUpper and utf8Length decode without encoding again. Case is
 * folded only for Latin-1 and Latin Extended-A letters, and malformed input decodes to U+FFFD.
 */
#include "lexicon/Encoding.h"

#include "platform/Cp1252.h"

#include <cstdint>

namespace bv::lex {
namespace {

// Drops separators and upper-cases ASCII, so "iso-8859-1", "ISO_8859_1" and "Iso 8859 1" all
// become "ISO88591".
std::string normalName(std::string_view name) {
    std::string n;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ' || c == '\t' || c == '\r') continue;
        n.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    }
    return n;
}

void putUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one code point at `i` (advancing it); U+FFFD for a bad sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int more = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) { more = 1; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { more = 2; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { more = 3; cp = b & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < more; ++k) {
        // On a truncated or interrupted sequence, i stays after the valid continuation bytes, so a
        // non-continuation byte is decoded again as the next lead.
        if (i >= s.size()) return 0xFFFD;
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and UTF-16
    // surrogates.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

char32_t lowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // The five excluded code points have no simple case partner in this block. Ÿ 0x178 maps to ÿ
    // in Latin-1; otherwise Ā 0x100 becomes 0x101 and Ĺ 0x139 becomes 0x13A.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper/odd lower, except 0x139-0x148 and 0x179-0x17E (odd upper).
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x178) return 0xFF;
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    }
    return c;
}

char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // Ÿ 0x178 is already upper case. ĺ 0x13A lies in an odd-upper range and is even, so it becomes
    // 0x139.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F &&
        c != 0x178) {
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
    }
    return c;
}

template <class F>
std::string mapUtf8(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    // Every code point is encoded again, so each invalid sequence becomes the three bytes of
    // U+FFFD.
    for (std::size_t i = 0; i < s.size();) putUtf8(out, f(nextCodePoint(s, i)));
    return out;
}

}  // namespace

std::optional<std::string> toUtf8(std::string_view bytes, std::string_view name) {
    const std::string n = normalName(name);
    // The identity map still validates UTF-8 input and replaces bad sequences.
    if (n == "UTF8") return mapUtf8(bytes, [](char32_t c) { return c; });
    if (n == "ISO88591" || n == "LATIN1") {
        std::string out;
        // Each Latin-1 byte is its own code point. The extra eighth of space is a guess for bytes
        // from 0x80 up, which take two bytes.
        out.reserve(bytes.size() + bytes.size() / 8);
        for (char c : bytes) putUtf8(out, static_cast<unsigned char>(c));
        return out;
    }
    if (n == "ISO885915" || n == "LATIN9") {
        std::string out;
        for (char ch : bytes) {
            char32_t c = static_cast<unsigned char>(ch);
            // These eight bytes are the only ones where ISO-8859-15 differs from Latin-1; for
            // example, 0xA4 becomes the euro sign U+20AC.
            switch (c) {
                case 0xA4: c = 0x20AC; break;
                case 0xA6: c = 0x160; break;
                case 0xA8: c = 0x161; break;
                case 0xB4: c = 0x17D; break;
                case 0xB8: c = 0x17E; break;
                case 0xBC: c = 0x152; break;
                case 0xBD: c = 0x153; break;
                case 0xBE: c = 0x178; break;
                default: break;
            }
            putUtf8(out, c);
        }
        return out;
    }
    if (n == "WINDOWS1252" || n == "CP1252") return Cp1252::toUtf8(bytes);
    return std::nullopt;
}

std::string lowerUtf8(std::string_view utf8) { return mapUtf8(utf8, lowerOf); }

std::string withoutAccents(std::string_view utf8) {
    return mapUtf8(utf8, [](char32_t c) -> char32_t {
        switch (c) {
            case U'á': case U'à': case U'â': return U'a';
            case U'é': case U'è': case U'ê': return U'e';
            case U'í': case U'ì': case U'î': return U'i';
            case U'ó': case U'ò': case U'ô': return U'o';
            case U'ú': case U'ù': case U'û': case U'ü': return U'u';
            case U'Á': case U'À': case U'Â': return U'A';
            case U'É': case U'È': case U'Ê': return U'E';
            case U'Í': case U'Ì': case U'Î': return U'I';
            case U'Ó': case U'Ò': case U'Ô': return U'O';
            case U'Ú': case U'Ù': case U'Û': case U'Ü': return U'U';
            default: return c;
        }
    });
}
std::string upperUtf8(std::string_view utf8) { return mapUtf8(utf8, upperOf); }

bool startsUpper(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::size_t i = 0;
    const char32_t c = nextCodePoint(utf8, i);
    // A letter counts as upper case when lowerOf changes it. A bad first sequence gives U+FFFD,
    // which does not change, so the answer is false.
    return lowerOf(c) != c;
}

std::size_t utf8Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // Each malformed sequence counts as one character.
        nextCodePoint(utf8, i);
        ++n;
    }
    return n;
}

}  // namespace bv::lex
