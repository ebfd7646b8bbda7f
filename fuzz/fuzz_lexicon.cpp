// The lexicon's text readers (thesaurus, short-word list, dictd index, training
// text) on any bytes: no fault, and what they hand out keeps their promises.
#include "FuzzSupport.h"
#include "lexicon/DictdIndex.h"
#include "lexicon/Encoding.h"
#include "lexicon/ShortWords.h"
#include "lexicon/TextCounts.h"
#include "lexicon/Thesaurus.h"
#include "platform/Cp1252.h"

#include <string_view>

// Each reader gets the same input bytes; the thesaurus and short-word checks run only after a
// successful parse, while the dictd index, text counts and case mappings run whatever their parse
// answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bv::lex::Thesaurus th;
    // For a parse answered true, every headword must be valid UTF-8 and meaningsOf must run on it
    // without fault, and every synonym must be non-empty.
    if (th.parse(bytes)) {
        th.forEachHeadword([&](std::string_view h) {
            if (!bv::Cp1252::isValidUtf8(h)) bvfuzz::fail("a thesaurus headword is not UTF-8");
            (void)th.meaningsOf(h);
        });
        th.forEachSynonym([&](std::string_view s) {
            if (s.empty()) bvfuzz::fail("an empty synonym");
        });
    }
    bv::lex::ShortWords sw;
    // The short-word list's fixed first line is put in front, so that the input is read as the
    // entry lines that follow it.
    const std::string withHeader = std::string(bv::lex::ShortWords::kFirstLine) + "\n" + std::string(bytes);
    if (sw.parse(withHeader)) {
        // Each entry needs at least one clue, a score in 0..100, and must be found again by its
        // own word.
        for (const auto& e : sw.entries()) {
            if (e.clues.empty()) bvfuzz::fail("a short word without a clue");
            if (e.score < 0 || e.score > 100) bvfuzz::fail("a short word's score out of range");
            if (sw.find(e.word) == nullptr) bvfuzz::fail("a short word is not found again");
        }
    }
    bv::lex::DictdIndex idx;
    idx.parse(bytes);
    // Every headword the index hands out must be found again with has(), whether or not parse
    // succeeded.
    for (const std::string& h : idx.headwords())
        if (!idx.has(h)) bvfuzz::fail("a dictd headword is not found again");
    bv::lex::TextCounts counts;
    // TextCounts and the two UTF-8 case mappings run only to catch faults; their results are not
    // checked.
    counts.parse(bytes);
    (void)bv::lex::lowerUtf8(bytes);
    (void)bv::lex::upperUtf8(bytes);
    return 0;
}
