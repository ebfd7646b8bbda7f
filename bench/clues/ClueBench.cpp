// bench_clues: how long a lookup of one word's clues takes in a clue memory
// holding 100,000 clues (the designer asks for every answer it selects; the
// goal is under 10 ms). Fills a fresh database in a temporary directory, then
// looks up random words. Prints the time to fill, the median and the worst
// lookup; exit status 1 when the median passes 10 ms.
//
//   bench_clues [--clues N] [--lookups N]
#include "clues/ClueMemory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace bv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string wordOf(std::mt19937& rng) {
    std::uniform_int_distribution<int> len(2, 12), letter(0, 25);
    std::string w;
    for (int i = len(rng); i > 0; --i) w += static_cast<char>('A' + letter(rng));
    return w;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    size_t clues = 100000, lookups = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--clues")) clues = std::strtoul(argv[i + 1], nullptr, 10);
        if (!std::strcmp(argv[i], "--lookups")) lookups = std::strtoul(argv[i + 1], nullptr, 10);
    }
    const fs::path dir = fs::temp_directory_path() / ("bv-bench-clues-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ClueMemory m;
    std::string error;
    if (!m.open((dir / "clues.sqlite").string(), &error)) {
        std::fprintf(stderr, "bench_clues: %s\n", error.c_str());
        return 1;
    }
    // About 30,000 words with a few clues each, as years of crosswords give.
    std::mt19937 rng(1);
    std::vector<std::string> words;
    for (size_t i = 0; i < clues / 3 + 1; ++i) words.push_back(wordOf(rng));
    std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
    const auto t0 = Clock::now();
    for (size_t done = 0; done < clues;) {
        std::vector<ClueRecord> batch;  // one save of a crossword: ~150 clues
        for (size_t k = 0; k < 150 && done < clues; ++k, ++done) {
            char date[32];
            std::snprintf(date, sizeof date, "20%02zu-%02zu-%02zuT10:00:00Z", 10 + done % 15, 1 + done % 12,
                          1 + done % 28);
            batch.push_back({words[pick(rng)], "9", "Pista número " + std::to_string(done),
                             "x19_" + std::to_string(done / 150) + ".025.ktd", date});
        }
        if (!m.remember(batch, &error)) {
            std::fprintf(stderr, "bench_clues: %s\n", error.c_str());
            return 1;
        }
    }
    const double fillMs = ms(Clock::now() - t0);
    std::vector<double> times;
    size_t found = 0;
    for (size_t i = 0; i < lookups; ++i) {
        const std::string& w = words[pick(rng)];
        const auto s = Clock::now();
        found += m.lookup(w).size();
        times.push_back(ms(Clock::now() - s));
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("clues stored      %lld\n", m.count());
    std::printf("fill              %.0f ms (%zu saves)\n", fillMs, (clues + 149) / 150);
    std::printf("lookups           %zu (%.1f clues each)\n", lookups, static_cast<double>(found) / static_cast<double>(lookups));
    std::printf("lookup median     %.3f ms\n", median);
    std::printf("lookup 99th pct   %.3f ms\n", times[times.size() * 99 / 100]);
    std::printf("lookup worst      %.3f ms\n", times.back());
    m.close();
    fs::remove_all(dir);
    return median < 10.0 ? 0 : 1;
}
