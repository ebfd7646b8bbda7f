/*
 * Splits a text into runs of letter bytes and counts each run under its lower-case form. A
 * separate count records how often the run was written entirely in lower case. countOf lower-cases
 * its argument, so queries match in any case.
 */
#include "lexicon/TextCounts.h"

#include "lexicon/Encoding.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"

namespace bv::lex {
namespace {

bool isWordByte(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0x80; }

}  // namespace

bool TextCounts::load(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!TextFile::read(path, bytes, &why)) {
        *this = TextCounts{};
        if (error) *error = path + ": " + why;
        return false;
    }
    parse(bytes);
    return true;
}

void TextCounts::parse(std::string_view utf8) {
    counts_.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        while (i < utf8.size() && !isWordByte(static_cast<unsigned char>(utf8[i]))) ++i;
        const std::size_t start = i;
        while (i < utf8.size() && isWordByte(static_cast<unsigned char>(utf8[i]))) ++i;
        // Stops once only non-letter bytes remained at the end of the text.
        if (i == start) continue;
        const std::string_view word = utf8.substr(start, i - start);
        // A run that is invalid UTF-8 or longer than 100 bytes is skipped entirely and counted
        // nowhere.
        if (!Cp1252::isValidUtf8(word) || word.size() > 100) continue;
        std::string lower = lowerUtf8(word);
        Count& c = counts_[lower];
        // Both counts stop at UINT32_MAX instead of wrapping.
        if (c.all < UINT32_MAX) ++c.all;
        // "Casa casa CASA" gives "casa" an all count of 3 and a lower count of 1.
        if (lower == word && c.lower < UINT32_MAX) ++c.lower;
    }
}

TextCounts::Count TextCounts::countOf(std::string_view word) const {
    auto it = counts_.find(lowerUtf8(word));
    return it == counts_.end() ? Count{} : it->second;
}

}  // namespace bv::lex
