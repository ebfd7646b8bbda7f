// The side file of word scores beside a dictionary file: whatever it holds,
// the dictionary reads whole; every score used is 0..100 and belongs to a
// stored word; a side file that was read is written back and reads again with
// the same scores; one that was held back keeps its bytes through a save.
#include "FuzzSupport.h"
#include "dictionary/BogPoint.h"
#include "dictionary/Language.h"
#include "dictionary/WordFiles.h"
#include "platform/Random.h"

#include <map>

namespace {

std::map<std::string, int> scoresOf(const bv::BogPoint& d) {
    std::map<std::string, int> out;
    d.scores().forEach([&](std::string_view key, int score) { out[std::string(key)] = score; });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 200000) return 0;
    bvfuzz::QuietHost host;
    bv::Language language;
    language.setLanguage(bv::Language::kSpanish, host);
    bv::Random random(1);
    // A fixed dictionary file: its side file is the input, with the right
    // check line put in front half of the time so that word lines are reached.
    static const std::string dic = [] {
        bvfuzz::QuietHost h;
        bv::Language l;
        l.setLanguage(bv::Language::kSpanish, h);
        bv::BogPoint d(1000, l, h);
        for (const char* w : {"CASA", "PERRO", "GATO", "MESA", "NUBE"}) d.addWord(w);
        bv::Random r(1);
        const std::string path = bvfuzz::scratchPath("s.dic");
        bv::saveDicFile(d, path, r);
        d.scores().set("CASA", 60);
        bv::saveDicFile(d, path, r);
        return path;
    }();
    static const std::string head = [] {
        const std::string side = bvfuzz::readScratch(bv::WordScores::sideFileFor(dic));
        return side.substr(0, side.find('\n', side.find('\n') + 1) + 1);
    }();
    const std::string side = bv::WordScores::sideFileFor(dic);
    std::string body(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) body = head + body.substr(1);
    bvfuzz::writeScratch("s.dic.scores", reinterpret_cast<const std::uint8_t*>(body.data()), body.size());

    bv::BogPoint d(1000, language, host);
    if (!bv::loadWordFile(d, dic)) bvfuzz::fail("the dictionary file did not read");
    if (d.wordCount() != 5) bvfuzz::fail("the side file cost words");
    const auto scores = scoresOf(d);
    for (const auto& [key, score] : scores) {
        if (score < 0 || score > 100) bvfuzz::fail("a score out of range");
        if (!d.ordstribe(static_cast<int>(key.size())).matchesPattern(key.c_str()))
            bvfuzz::fail("a score for a word the dictionary lacks");
    }
    std::string reason;
    const bool saved = bv::saveDicFile(d, dic, random, reason);
    if (!saved) {
        if (d.scores().heldBack().empty()) bvfuzz::fail("a save failed without a held-back side file");
        if (bvfuzz::readScratch(side) != body) bvfuzz::fail("a held-back side file changed");
        return 0;
    }
    bv::BogPoint again(1000, language, host);
    if (!bv::loadWordFile(again, dic)) bvfuzz::fail("the saved dictionary file did not read");
    if (scoresOf(again) != scores) bvfuzz::fail("the scores changed through a save");
    return 0;
}
