/*
 * Stores word scores in sorted per-length key arrays with a hash-map overlay of later changes, and
 * provides helpers for the scores side file. set and erase write to the overlay through note,
 * which calls fold to merge the overlay into the arrays once it grows past kFoldAt. find checks
 * the overlay first and then binary-searches the arrays. take loads a whole Batch with one sort
 * when the table is empty, and otherwise replays it through set. parseScore, the held-back path
 * list and Check serve reading and saving the side file.
 */
#include "dictionary/WordScores.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>

namespace bv {

std::uint64_t nextDictionaryGeneration() {
    // One source for every dictionary and score table of the process, so that
    // numbers drawn later are always larger.
    static std::atomic<std::uint64_t> next{1};
    // A relaxed fetch_add on one atomic still gives each caller a distinct value, each larger than
    // any drawn before it, which is all the generations need.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string WordScores::keyOf(std::string_view codes) {
    std::string key(codes);
    // Applying this twice changes nothing, so an existing key can be passed back in as codes: 0x21
    // and 0x41 both become 0x41.
    for (char& c : key) c = static_cast<char>((static_cast<unsigned char>(c) & 31) | 0x40);
    return key;
}

namespace {
constexpr char keyByte(char c) { return static_cast<char>((static_cast<unsigned char>(c) & 31) | 0x40); }
}  // namespace

std::uint8_t WordScores::sortedFind(std::string_view key) const {
    const std::size_t len = key.size();
    // Keys of kSortedLengths or more letters are never in the arrays; they live only in the
    // overlay.
    if (len >= kSortedLengths) return kGone;
    std::uint32_t lo = table_.start[len], hi = table_.start[len + 1];
    // Binary search within one length's run; all keys there have len bytes, so memcmp over len
    // bytes orders them.
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const int c = std::memcmp(table_.keys.data() + keyOffset(len, mid), key.data(), len);
        if (c == 0) return table_.scores[mid];
        if (c < 0) lo = mid + 1;
        else hi = mid;
    }
    return kGone;
}

void WordScores::note(std::string key, std::uint8_t score) {
    table_.overlay[std::move(key)] = score;
    // Folds on the change that takes the overlay to kFoldAt + 1 entries, so the hash map stays
    // small.
    if (table_.overlay.size() > kFoldAt) fold();
}

void WordScores::set(std::string_view codes, int score) {
    if (score < kMin) score = kMin;
    if (score > kMax) score = kMax;
    std::string key = keyOf(codes);
    // The size grows only for a word not scored before; the clamp to 0..100 means a score can
    // never equal kGone.
    if (!find(key)) ++table_.size;
    note(std::move(key), static_cast<std::uint8_t>(score));
    generation_ = nextDictionaryGeneration();
}

std::optional<int> WordScores::find(std::string_view codes) const {
    if (table_.size == 0) return std::nullopt;
    char small[kSortedLengths];
    std::string big;
    std::string_view key;
    // Keys under kSortedLengths are built in a stack buffer, so most lookups do not allocate.
    if (codes.size() < kSortedLengths) {
        for (std::size_t i = 0; i < codes.size(); ++i) small[i] = keyByte(codes[i]);
        key = std::string_view(small, codes.size());
    } else {
        big = keyOf(codes);
        key = big;
    }
    // The overlay is checked first because it overrides the arrays; a kGone entry hides a word
    // that is still in the arrays until the next fold.
    if (!table_.overlay.empty()) {
        if (auto it = table_.overlay.find(key); it != table_.overlay.end()) {
            if (it->second == kGone) return std::nullopt;
            return static_cast<int>(it->second);
        }
    }
    const std::uint8_t score = sortedFind(key);
    if (score == kGone) return std::nullopt;
    return static_cast<int>(score);
}

void WordScores::erase(std::string_view codes) {
    std::string key = keyOf(codes);
    if (!find(key)) return;
    --table_.size;
    // A key found only in the overlay can simply be removed, but one in the arrays needs a kGone
    // entry to mask it until fold drops it.
    if (sortedFind(key) == kGone) table_.overlay.erase(key);  // only ever set since the last fold
    else note(std::move(key), kGone);
    generation_ = nextDictionaryGeneration();
}

// The generation moves only when scores are actually removed; heldBack_ survives because only
// table_ is reset.
void WordScores::clear() {
    if (table_.size != 0) generation_ = nextDictionaryGeneration();
    table_ = Table{};
}

// Merges each length's old run with its sorted changes into new arrays. For example, old ABC:40
// and ABD:70 with changes ABD:kGone and ABE:90 give ABC:40 and ABE:90.
void WordScores::fold() {
    if (table_.overlay.empty()) return;
    // The changes of each length, sorted; keys too long for the arrays stay.
    std::vector<std::vector<std::pair<std::string, std::uint8_t>>> changes(kSortedLengths);
    decltype(table_.overlay) stay;
    for (auto& [key, score] : table_.overlay) {
        if (key.size() < kSortedLengths) changes[key.size()].emplace_back(key, score);
        else stay.emplace(key, score);
    }
    table_.overlay.clear();
    std::vector<char> keys;
    std::vector<std::uint8_t> scores;
    keys.reserve(table_.keys.size() + 32 * 1024);
    scores.reserve(table_.scores.size() + kFoldAt);
    std::array<std::uint32_t, kSortedLengths + 1> start{};
    std::array<std::size_t, kSortedLengths + 1> byteStart{};
    for (std::size_t len = 0; len < kSortedLengths; ++len) {
        start[len] = static_cast<std::uint32_t>(scores.size());
        byteStart[len] = keys.size();
        auto& mine = changes[len];
        std::sort(mine.begin(), mine.end());
        std::uint32_t i = table_.start[len];
        const std::uint32_t end = table_.start[len + 1];
        std::size_t j = 0;
        auto keep = [&](const char* key, std::uint8_t score) {
            if (score == kGone) return;
            keys.insert(keys.end(), key, key + len);
            scores.push_back(score);
        };
        while (i < end || j < mine.size()) {
            const char* old = i < end ? table_.keys.data() + keyOffset(len, i) : nullptr;
            // An exhausted old run yields 1 (take the change), exhausted changes yield -1 (take
            // the old entry), and otherwise the key bytes decide.
            const int c = !old ? 1 : j == mine.size() ? -1 : std::memcmp(old, mine[j].first.data(), len);
            if (c < 0) {
                keep(old, table_.scores[i++]);
            } else {
                keep(mine[j].first.data(), mine[j].second);  // a change wins over the old entry
                // On equal keys the old entry is skipped as well, so the change replaces it; keep
                // drops kGone entries entirely.
                if (c == 0) ++i;
                ++j;
            }
        }
    }
    start[kSortedLengths] = static_cast<std::uint32_t>(scores.size());
    byteStart[kSortedLengths] = keys.size();
    keys.shrink_to_fit();
    scores.shrink_to_fit();
    table_.keys = std::move(keys);
    table_.scores = std::move(scores);
    // start and byteStart are rebuilt because erased or added entries shift every later length's
    // offsets.
    table_.start = start;
    table_.byteStart = byteStart;
    table_.overlay = std::move(stay);
}

std::size_t WordScores::bytesHeld() const {
    std::size_t bytes = table_.keys.capacity() + table_.scores.capacity();
    // Roughly estimates each overlay node as string object, score byte, two pointers and the key's
    // buffer, plus one pointer per bucket.
    for (const auto& [key, score] : table_.overlay) bytes += sizeof(key) + sizeof(score) + 2 * sizeof(void*) + key.capacity();
    return bytes + table_.overlay.bucket_count() * sizeof(void*);
}

void WordScores::Batch::add(std::string_view codes, int score) {
    if (score < kMin) score = kMin;
    if (score > kMax) score = kMax;
    if (codes.size() < kSortedLengths) {
        std::string& r = records_[codes.size()];
        for (char c : codes) r.push_back(keyByte(c));
        // Each record is len key bytes followed by one score byte, which fits in a char after the
        // 0..100 clamp: ABC scored 70 takes 4 bytes.
        r.push_back(static_cast<char>(score));
    } else {
        longer_.emplace_back(keyOf(codes), static_cast<std::uint8_t>(score));
    }
    // Counts every add, duplicates included, so size is the number of calls and not of distinct
    // words.
    ++count_;
}

void WordScores::take(Batch& batch) {
    if (batch.empty()) return;
    // Replaying through set keeps the add order for each word, because all entries for one word
    // share a length and so lie in one record string in the order added.
    if (table_.size != 0 || !table_.overlay.empty()) {
        // Scores already here: each batch entry as a single change.
        for (std::size_t len = 0; len < kSortedLengths; ++len) {
            const std::string& r = batch.records_[len];
            for (std::size_t at = 0; at + len < r.size(); at += len + 1)
                set(std::string_view(r.data() + at, len), static_cast<unsigned char>(r[at + len]));
        }
        for (const auto& [key, score] : batch.longer_) set(key, score);
        batch = Batch{};
        return;
    }
    // An empty table: sort each length's records once (a stable sort, so that
    // the last score of a word given twice wins) and lay them out.
    Table t;
    std::size_t keyBytes = 0, entries = 0;
    for (std::size_t len = 0; len < kSortedLengths; ++len) {
        // Each record is len + 1 bytes, so dividing by that counts entries before the key bytes
        // and scores are reserved.
        keyBytes += batch.records_[len].size() / (len + 1) * len;
        entries += batch.records_[len].size() / (len + 1);
    }
    t.keys.reserve(keyBytes);
    t.scores.reserve(entries);
    std::vector<std::uint32_t> order;
    for (std::size_t len = 0; len < kSortedLengths; ++len) {
        t.start[len] = static_cast<std::uint32_t>(t.scores.size());
        t.byteStart[len] = t.keys.size();
        std::string& r = batch.records_[len];
        const auto n = static_cast<std::uint32_t>(r.size() / (len + 1));
        order.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) order[i] = i;
        const char* base = r.data();
        auto at = [&](std::uint32_t i) { return base + static_cast<std::size_t>(i) * (len + 1); };
        // For records ABC:60, ABB:10 and ABC:80 the stable sort gives order 1, 0, 2; the first ABC
        // equals its successor and is skipped, leaving ABB:10 and ABC:80.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return std::memcmp(at(a), at(b), len) < 0; });
        for (std::uint32_t k = 0; k < n; ++k) {
            const char* rec = at(order[k]);
            if (k + 1 < n && std::memcmp(rec, at(order[k + 1]), len) == 0) continue;  // a later one wins
            t.keys.insert(t.keys.end(), rec, rec + len);
            t.scores.push_back(static_cast<std::uint8_t>(rec[len]));
        }
        // Swapping with an empty string frees each length's records as soon as they are laid out.
        std::string().swap(r);
    }
    t.start[kSortedLengths] = static_cast<std::uint32_t>(t.scores.size());
    t.byteStart[kSortedLengths] = t.keys.size();
    t.size = t.scores.size();
    // Long keys go straight to the overlay; the size counts each distinct long key once.
    for (const auto& [key, score] : batch.longer_) {
        if (t.overlay.count(key) == 0) ++t.size;
        t.overlay[key] = score;
    }
    t.keys.shrink_to_fit();
    t.scores.shrink_to_fit();
    table_ = std::move(t);
    batch = Batch{};
    generation_ = nextDictionaryGeneration();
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
        // Only digits are accepted, so a sign, a decimal point or an inner blank fails; leading
        // zeros pass, and 007 gives 7.
        if (c < '0' || c > '9') return fail("the score is not a whole number");
        value = value * 10 + (c - '0');
        // Checking after every digit rejects 101 at its third digit and keeps the value from
        // overflowing on a long digit string.
        if (value > kMax) return fail("the score is out of range 0-100");
    }
    return value;
}

std::string WordScores::sideFileFor(const std::string& dicPath) { return dicPath + ".scores"; }

namespace {
std::string normalised(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    // The folder resolved (links included), the name as given.
    std::filesystem::path dir = std::filesystem::weakly_canonical(p.parent_path(), ec);
    if (ec) return p.lexically_normal().string();
    return (dir / p.filename()).string();
}
}  // namespace

void WordScores::holdBack(const std::string& sidePath) {
    std::string p = normalised(sidePath);
    // Paths are compared after normalising, so two spellings of one folder are stored once.
    if (std::find(heldBack_.begin(), heldBack_.end(), p) == heldBack_.end()) heldBack_.push_back(std::move(p));
}

bool WordScores::isHeldBack(const std::string& sidePath) const {
    if (heldBack_.empty()) return false;
    return std::find(heldBack_.begin(), heldBack_.end(), normalised(sidePath)) != heldBack_.end();
}

void WordScores::Check::add(std::string_view word) {
    // FNV-1a over the letters as the dictionary file spells them,
    // summed, so that the order of the words does not matter.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : word) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // Shifting the high bits down into the low ones before summing mixes the hash; the sum wraps
    // modulo 2^64, so words can be added in any order.
    h ^= h >> 29;
    ++words;
    sum += h;
}

}  // namespace bv
