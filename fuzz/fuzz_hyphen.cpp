// Hyphenation pattern files (Hyphenator::fromBytes): whatever the bytes, a file
// is refused with a reason or loaded, and the patterns loaded answer break
// points that lie inside the word, in order, for any word.
#include "FuzzSupport.h"
#include "lexicon/Hyphenator.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto h = bv::Hyphenator::fromBytes(bytes, &why);
    if (!h) {
        if (why.empty()) bvfuzz::fail("refused without a reason");
        return 0;
    }
    // The file's own lines double as words.
    const std::string words[] = {"conquistada", "baca", "", "\xc3\xb1" "andu", std::string(bytes.substr(0, 70))};
    for (const std::string& w : words) {
        int last = 0;
        for (int b : h->breaks(w)) {
            if (b <= last || b >= static_cast<int>(w.size())) bvfuzz::fail("break point out of order or range", w);
            last = b;
        }
    }
    return 0;
}
