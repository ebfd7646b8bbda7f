// Hyphenation by the language's patterns: break points of real words in the
// installed patterns, languages by code, number and name, and pattern files
// that are refused before the library reads them.
#include "lexicon/Hyphenator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using bv::Hyphenator;

namespace {

// The word with a hyphen at every break point.
std::string marked(const Hyphenator& h, const std::string& word) {
    // breaks() gives code-point positions, and a hyphen goes after the code point with that count.
    // The loop below walks bytes and counts code points, so "casa" with points {2} comes out as
    // "ca-sa".
    const auto points = h.breaks(word);
    std::string out;
    int cp = 0;
    size_t next = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        out += word[i];
        // A byte ends its code point when it is the last byte of the word or the next byte is not
        // a UTF-8 continuation byte (top bits 10). A multi-byte letter such as the Ó in "CORAZÓN"
        // therefore counts once.
        const bool lastByte = i + 1 == word.size() || (static_cast<unsigned char>(word[i + 1]) & 0xC0) != 0x80;
        if (!lastByte) continue;
        ++cp;
        // `next` only moves forward, so the points must be ascending. A point that is out of order
        // or falls past the word's end is never printed.
        if (next < points.size() && points[next] == cp) {
            out += '-';
            ++next;
        }
    }
    return out;
}

}  // namespace

TEST(Hyphenator, SpanishWords) {
    std::string why;
    // On failure forLanguage returns something that tests false and writes the reason into `why`,
    // which the assertion then prints.
    const auto es = Hyphenator::forLanguage("es", &why);
    ASSERT_TRUE(es) << why;
    struct Case {
        const char* word;
        const char* want;
    };
    // The empty, one-letter and three-letter words expect no hyphen. "CORAZÓN" and "químico" check
    // the code-point count across a two-byte letter.
    const Case cases[] = {
        {"conquistada", "con-quis-ta-da"},
        {"Demostrativo", "De-mos-tra-ti-vo"},
        {"CORAZÓN", "CO-RA-ZÓN"},
        {"sol", "sol"},                  // too short to break
        {"a", "a"},
        {"", ""},
        {"R2D2", "R2D2"},                // not a word the patterns spell
        {"químico", "quí-mi-co"},
    };
    for (const Case& c : cases) EXPECT_EQ(marked(*es, c.word), c.want) << c.word;
}

TEST(Hyphenator, LanguagesByCodeNumberAndName) {
    struct Case {
        const char* language;
        const char* code;
        const char* word;
    };
    const Case cases[] = {
        {"9", "es", "conquistada"},     {"Spanish", "es", "conquistada"}, {"da", "da", "kærlighed"},
        {"2", "de", "Donaudampfschiff"}, {"sv", "sv", "sjuksköterska"},    {"is", "is", "Reykjavíkurborg"},
        {"english", "en", "hyphenation"},
    };
    for (const Case& c : cases) {
        // languageCode accepts a code, a number or a name in either case ("english") and returns
        // the two-letter code.
        EXPECT_EQ(Hyphenator::languageCode(c.language), c.code) << c.language;
        // The German patterns take the library some ten seconds to load: named, not loaded here.
        if (std::string(c.code) == "de") continue;
        std::string why;
        const auto h = Hyphenator::forLanguage(c.language, &why);
        ASSERT_TRUE(h) << c.language << ": " << why;
        // Only checks that the patterns give at least one break, not where the breaks fall.
        EXPECT_FALSE(h->breaks(c.word).empty()) << c.language << " " << c.word;
    }
    std::string why;
    // An unknown language fails, and the reason names the language that was asked for.
    EXPECT_FALSE(Hyphenator::forLanguage("klingon", &why));
    EXPECT_NE(why.find("klingon"), std::string::npos);
}

TEST(Hyphenator, HostilePatternFiles) {
    // Three hundred letters on one pattern line, used by the "line too long" case.
    const std::string longLine(300, 'a');
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    // Strings built with an explicit length keep the bytes after an embedded NUL. Adjacent
    // literals such as "\x01" "a" stop a hex escape from taking in the letter after it.
    const Case cases[] = {
        {"plain", "UTF-8\n1ba\n1ca\n", true},
        {"latin-1 letters", std::string("ISO8859-1\n1b\xe1\n", 13), true},
        {"keywords and comments", "UTF-8\nLEFTHYPHENMIN 2\n% note\n# note\n1ba\n", true},
        {"empty", "", false},
        {"charset only", "UTF-8\n", false},
        {"unknown charset", "KOI8-R\n1ba\n", false},
        {"binary", std::string("\x7f" "ELF\0\1\2", 7), false},
        {"control character", std::string("UTF-8\n1b\x01" "a\n"), false},
        {"nul byte", std::string("UTF-8\n1b\0a\n", 11), false},
        {"replacement pattern", "UTF-8\nc1k/k=k,1,1\n", false},
        {"nextlevel", "UTF-8\n1ba\nNEXTLEVEL\n1ca\n", true},
        {"nohyphen list", "UTF-8\nNOHYPHEN -,'\n1ba\n", true},
        {"long nohyphen list", "UTF-8\nNOHYPHEN " + std::string(60, ',') + "\n1ba\n", false},
        {"trailing blanks", "UTF-8\n1ba  \n", true},
        {"huge keyword value", "UTF-8\nLEFTHYPHENMIN 99999999999\n1ba\n", false},
        {"line too long", "UTF-8\n" + longLine + "\n", false},
        {"bad utf-8", "UTF-8\n1b\xc3\n", false},
        {"overlong utf-8", "UTF-8\n1b\xc0\xaf" "a\n", false},
        {"digits only", "UTF-8\n1234\n", false},
        {"upper case", "UTF-8\n1BA\n", false},
        {"spaces", "UTF-8\n1b a\n", false},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto h = Hyphenator::fromBytes(c.bytes, &why);
        // fromBytes returns an optional-like value; `ok` says whether these bytes must be
        // accepted.
        EXPECT_EQ(h.has_value(), c.ok) << c.name << ": " << why;
        // Every refusal must come with a reason.
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.name;
        }
        // Whatever loaded answers any text without harm.
        if (h) {
            // Empty, non-UTF-8, combining and very long words; the results are discarded, and the
            // test only needs each call to return.
            for (const char* w : {"baca", "", "\xff\xfe", "ca\xcc\x81" "ba", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"})
                (void)h->breaks(w);
        }
    }
}

TEST(Hyphenator, FilesThatAreNotPatternFiles) {
    std::string why;
    // A missing path, a device that yields endless zero bytes, and a directory must all be
    // refused.
    EXPECT_FALSE(Hyphenator::load("/nonexistent/hyph.dic", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(Hyphenator::load("/dev/zero", &why));
    EXPECT_FALSE(Hyphenator::load("/tmp", &why));
    ::setenv("BRISVANE_HYPHEN_DIR", "/nonexistent", 1);
    // With the pattern-directory variable pointing nowhere, even "es" is not found, so lookup goes
    // through that variable. EXPECT does not return early, so the unsetenv below always runs.
    EXPECT_FALSE(Hyphenator::forLanguage("es", &why));
    ::unsetenv("BRISVANE_HYPHEN_DIR");
}

TEST(Hyphenator, LongWordsAreLeftWhole) {
    // The reason argument is optional.
    const auto es = Hyphenator::forLanguage("es");
    ASSERT_TRUE(es);
    std::string word;
    // Twenty four-letter syllables make 80 letters, which gets no breaks. The 40-letter half does
    // get breaks, so the length limit lies between 40 and 80.
    for (int i = 0; i < 20; ++i) word += "pata";  // 80 letters
    EXPECT_TRUE(es->breaks(word).empty());
    EXPECT_FALSE(es->breaks(word.substr(0, 40)).empty());
}
