// The language tables are checked entry by entry against tables written out
// independently in data/languages.txt.
#include "dictionary/Language.h"
#include "platform/Cp1252.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bv {
namespace {

using Table = std::array<int, 256>;

struct Expected {
    // Each alphabet is given in the data file as a UTF-8 glyph string and stored converted, so its
    // size can be checked as 32 single bytes.
    std::map<std::string, std::string> alphabets;  // Windows-1252, 32 bytes
    // Entries that no map line sets stay 0, apart from A-Z and a-z, which the first line of each
    // map seeds with the capital's code.
    std::map<std::string, Table> codeMaps;         // expected letter code per byte
    // An entry of 0 means the byte is not a letter, which is also what isLetter must answer.
    std::map<std::string, Table> letterTables;     // expected shown form per byte
    struct Lang {
        int number, answer;
        std::string tables, letters;
    };
    std::vector<Lang> langs;
};

// A token is a glyph, 0xNN, or a range X-Y; answers the bytes it stands for.
std::vector<int> bytesOf(const std::string& token) {
    // A token that starts with 0x and has more after it is read as one hexadecimal byte, before
    // any glyph reading.
    if (token.size() > 2 && token[0] == '0' && token[1] == 'x') return {std::stoi(token.substr(2), nullptr, 16)};
    // The glyph is converted first, since a letter such as å is two UTF-8 bytes but one
    // Windows-1252 byte.
    std::string b = Cp1252::fromUtf8(token);
    if (b.size() == 1) return {static_cast<unsigned char>(b[0])};
    // X-Y expands to every byte from X to Y inclusive; with Y below X the range comes out empty.
    if (b.size() == 3 && b[1] == '-') {
        std::vector<int> out;
        for (int c = static_cast<unsigned char>(b[0]); c <= static_cast<unsigned char>(b[2]); ++c) out.push_back(c);
        return out;
    }
    ADD_FAILURE() << "bad token " << token;
    return {};
}

// Lines are applied in file order, and later lines overwrite earlier entries for the same byte;
// blank lines and lines starting with # are skipped.
Expected readExpected() {
    Expected e;
    std::string text;
    EXPECT_TRUE(TextFile::read(std::string(BV_SOURCE_DIR) + "/tests/dictionary/data/languages.txt", text));
    for (const std::string& line : TextFile::splitLines(text)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string kind, name;
        in >> kind;
        if (kind == "lang") {
            Expected::Lang l;
            in >> l.number >> l.answer >> l.tables >> l.letters;
            e.langs.push_back(l);
            continue;
        }
        in >> name;
        if (kind == "alphabet") {
            std::string glyphs;
            in >> glyphs;
            e.alphabets[name] = Cp1252::fromUtf8(glyphs);
            continue;
        }
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        if (kind == "map") {
            auto [it, fresh] = e.codeMaps.try_emplace(name, Table{});
            // Only a new map is seeded: for example byte 'a' (0x61) gets code 'A' (0x41), as does
            // 'A' itself.
            if (fresh)
                for (int c = 'A'; c <= 'Z'; ++c) it->second[c] = it->second[c + 32] = c;
            int code = bytesOf(tokens.at(0)).at(0);
            for (size_t i = 1; i < tokens.size(); ++i)
                for (int b : bytesOf(tokens[i])) it->second[b] = code;
            continue;
        }
        // A new letter table is zero-filled, so bytes that no line mentions are expected to be
        // non-letters.
        Table& t = e.letterTables.try_emplace(name, Table{}).first->second;
        if (kind == "keep") {
            for (const auto& tok : tokens)
                for (int b : bytesOf(tok)) t[b] = b;
        } else if (kind == "fold" && tokens.at(0) == "latin") {
            for (int c = 'a'; c <= 'z'; ++c) t[c] = c - 32;
        } else if (kind == "fold") {
            int target = bytesOf(tokens.at(0)).at(0);
            for (size_t i = 1; i < tokens.size(); ++i)
                for (int b : bytesOf(tokens[i])) t[b] = target;
        } else if (kind == "shift") {
            // Each byte maps to the one 0x20 below it, the Windows-1252 distance from a lowercase
            // letter to its capital.
            for (int b : bytesOf(tokens.at(0))) t[b] = b - 0x20;
        } else if (kind == "drop") {
            for (const auto& tok : tokens)
                for (int b : bytesOf(tok)) t[b] = 0;
        } else {
            ADD_FAILURE() << "bad line " << line;
        }
    }
    return e;
}

// Each language gets a fresh Language and host, so no state carries over from an earlier one, and
// all 256 bytes are compared in both tables.
TEST(LanguageTest, EveryTableEntryOfEveryLanguage) {
    Expected e = readExpected();
    // Twelve lang lines are required, so a shortened data file cannot pass by testing fewer
    // languages.
    ASSERT_EQ(e.langs.size(), 12u);
    for (const auto& l : e.langs) {
        SCOPED_TRACE("language " + std::to_string(l.number));
        Language lang;
        ScriptedHost host;
        EXPECT_EQ(lang.setLanguage(l.number, host), l.answer);
        EXPECT_EQ(lang.number(), l.answer);
        EXPECT_TRUE(host.messages.empty());
        const std::string& alpha = e.alphabets.at(l.tables);
        ASSERT_EQ(alpha.size(), 32u);
        for (int i = 0; i < 32; ++i) EXPECT_EQ(lang.alphabet()[i], static_cast<unsigned char>(alpha[i])) << i;
        const Table& map = e.codeMaps.at(l.tables);
        const Table& letters = e.letterTables.at(l.letters);
        for (int b = 0; b < 256; ++b) {
            EXPECT_EQ(lang.codeOf(static_cast<unsigned char>(b)), map[b]) << "code map, byte " << b;
            EXPECT_EQ(lang.foldLetter(static_cast<unsigned char>(b)), letters[b]) << "letter table, byte " << b;
            // isLetter must agree with the letter table: a byte is a letter exactly when its shown
            // form is nonzero.
            EXPECT_EQ(lang.isLetter(static_cast<unsigned char>(b)), letters[b] != 0) << b;
        }
    }
}

// Before any setLanguage call, a Language is number 0 with the danish alphabet and map and the
// nordic letter table.
TEST(LanguageTest, StartsWithDanishAlphabetAndNordicLetters) {
    Expected e = readExpected();
    Language lang;
    EXPECT_EQ(lang.number(), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(lang.alphabet()[i], static_cast<unsigned char>(e.alphabets.at("danish")[i]));
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(lang.codeOf(static_cast<unsigned char>(b)), e.codeMaps.at("danish")[b]);
        EXPECT_EQ(lang.foldLetter(static_cast<unsigned char>(b)), e.letterTables.at("nordic")[b]);
    }
}

TEST(LanguageTest, IcelandicMapHoldsRaw7FForItsLastPlace) {
    Language lang;
    ScriptedHost host;
    lang.setLanguage(5, host);
    // codeMapEntry gives the stored map entry rather than codeOf's answer; these five bytes all
    // store 0x7F.
    for (int b : {0x5F, 0x7F, 0xA1, 0xCD, 0xED}) EXPECT_EQ(lang.codeMapEntry(static_cast<unsigned char>(b)), 0x7F);
}

TEST(LanguageTest, FrenchAndDutchAreNotAvailable) {
    for (int n : {6, 7}) {
        Language lang;
        ScriptedHost host;
        lang.setLanguage(9, host);
        // A refused switch answers with the previous language and keeps it, and the Spanish code
        // of ñ shows that its tables stay as well.
        EXPECT_EQ(lang.setLanguage(n, host), 9);
        ASSERT_EQ(host.reports().size(), 1u);
        EXPECT_EQ(host.reports()[0].text, "Todavía");
        EXPECT_EQ(host.reports()[0].caption, "Todavía");
        EXPECT_EQ(lang.number(), 9);
        EXPECT_EQ(lang.codeOf(0xF1), 0x5B);  // ñ still Spanish
    }
}

std::string cp(const char* utf8) { return Cp1252::fromUtf8(utf8); }

// toCodes answers the number of codes and writes them NUL-terminated; toExternal turns codes back
// into the capital forms shown to the user.
TEST(LanguageTest, ToCodesAndBack) {
    Language lang;
    ScriptedHost host;
    char codes[64];
    char word[64];
    ASSERT_EQ(lang.toCodes(cp("blåbær"), codes, sizeof codes, host), 6);
    EXPECT_EQ(std::string(codes), "\x42\x4C\x5D\x42\x5B\x52");
    lang.toExternal(codes, word);
    EXPECT_EQ(std::string(word), cp("BLÅBÆR"));
    EXPECT_TRUE(host.messages.empty());

    lang.setLanguage(9, host);
    ASSERT_EQ(lang.toCodes(cp("Ñandú"), codes, sizeof codes, host), 5);
    lang.toExternal(codes, word);
    EXPECT_EQ(std::string(word), cp("ÑANDU"));

    lang.setLanguage(0, host);
    // Language 0 has no Ñ, so the word gives 0 and one report whose text starts at the offending
    // byte.
    EXPECT_EQ(lang.toCodes(cp("Ñandú"), codes, sizeof codes, host), 0);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "Ñandú");
    EXPECT_EQ(host.reports()[0].caption, "El idioma y el juego de dibujos no vienen bien");
}

TEST(LanguageTest, IcelandicShowsCQWZAsItsOwnLetters) {
    Language lang;
    ScriptedHost host;
    lang.setLanguage(5, host);
    char codes[8], word[8];
    // In language 5, plain C, Q, W and Z keep their own codes, yet toExternal shows other letters
    // for them.
    ASSERT_EQ(lang.toCodes("CQWZ", codes, sizeof codes, host), 4);
    EXPECT_EQ(std::string(codes), "\x43\x51\x57\x5A");
    lang.toExternal(codes, word);
    EXPECT_EQ(std::string(word), cp("ÐÞÉÓ"));
}

TEST(LanguageTest, BlankEndsAWordQuietlyOtherBytesReport) {
    Language lang;
    ScriptedHost host;
    char codes[16];
    EXPECT_EQ(lang.toCodes("AB CD", codes, sizeof codes, host), 2);
    EXPECT_EQ(std::string(codes), "AB");
    EXPECT_TRUE(host.messages.empty());
    // Any other non-letter fails the whole word, and the report text is the word from that byte
    // on.
    EXPECT_EQ(lang.toCodes("AB-CD", codes, sizeof codes, host), 0);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].text, "-CD");
}

TEST(LanguageTest, OverlongWordIsCountedButNotWrittenPastTheBuffer) {
    Language lang;
    ScriptedHost host;
    char codes[5] = {'x', 'x', 'x', 'x', 'x'};
    // With room for 4 bytes, 3 codes and the terminator are written, yet the full length 8 is
    // still answered, showing the word did not fit.
    EXPECT_EQ(lang.toCodes("ABCDEFGH", codes, 4, host), 8);
    EXPECT_EQ(std::string(codes), "ABC");
    EXPECT_EQ(codes[4], 'x');
}

TEST(LanguageTest, PatternToCodes) {
    Language lang;
    char codes[8];
    EXPECT_EQ(lang.patternToCodes("a.?B", codes), 4);
    EXPECT_EQ(std::string(codes), "A  B");
    // The answer counts all three characters, though the codes stop before the hyphen.
    EXPECT_EQ(lang.patternToCodes("A-B", codes), 3);
    EXPECT_EQ(std::string(codes), "A");  // a non-letter ends the converted pattern
}

}  // namespace
}  // namespace bv
