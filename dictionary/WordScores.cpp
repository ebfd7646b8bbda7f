#include "dictionary/WordScores.h"

#include <atomic>

namespace bv {

std::uint64_t nextDictionaryGeneration() {
    // One source for every dictionary and score table of the process, so that
    // numbers drawn later are always larger.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string WordScores::keyOf(std::string_view codes) {
    std::string key(codes);
    for (char& c : key) c = static_cast<char>((static_cast<unsigned char>(c) & 31) | 0x40);
    return key;
}

void WordScores::set(std::string_view codes, int score) {
    if (score < kMin) score = kMin;
    if (score > kMax) score = kMax;
    map_[keyOf(codes)] = static_cast<std::uint8_t>(score);
    generation_ = nextDictionaryGeneration();
}

std::optional<int> WordScores::find(std::string_view codes) const {
    if (map_.empty()) return std::nullopt;
    auto it = map_.find(keyOf(codes));
    if (it == map_.end()) return std::nullopt;
    return static_cast<int>(it->second);
}

void WordScores::erase(std::string_view codes) {
    if (map_.erase(keyOf(codes)) != 0) generation_ = nextDictionaryGeneration();
}

void WordScores::clear() {
    if (!map_.empty()) generation_ = nextDictionaryGeneration();
    map_.clear();
}

std::optional<int> WordScores::parseScore(std::string_view text, std::string* why) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    auto fail = [&](const char* reason) -> std::optional<int> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.empty()) return fail("no score given");
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return fail("the score is not a whole number");
        value = value * 10 + (c - '0');
        if (value > kMax) return fail("the score is out of range 0-100");
    }
    return value;
}

std::string WordScores::sideFileFor(const std::string& dicPath) { return dicPath + ".scores"; }

void WordScores::Check::add(std::string_view word) {
    // FNV-1a over the letters as the dictionary file spells them,
    // summed, so that the order of the words does not matter.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : word) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    ++words;
    sum += h;
}

}  // namespace bv
