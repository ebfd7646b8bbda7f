// bench_candidates: the "Candidatos" panel's work for one cursor move — the
// words that fit the slot at the cursor and which of them block a crossing —
// on the largest shipped model with a real dictionary. The cursor visits every
// letter cell in both directions, first on the empty model, then on the model
// with every other slot filled with its best candidate (narrower patterns,
// more crossings). Prints the mean and the slowest move, in thread CPU time
// (the machine is shared).
//
//   bench_candidates DIC MODEL.ktd
#include "dictionary/BogPoint.h"
#include "dictionary/WordFiles.h"
#include "documents/Kpoint.h"
#include "platform/ScriptedHost.h"
#include "shell/Candidates.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

using namespace bv;

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Moves {
    int count = 0;
    double total = 0, slowest = 0;
    std::size_t words = 0;
};

Moves visitEveryCell(const Kpoint& doc, const BogPoint& dictionary) {
    Moves m;
    for (int round = 0; round < 3; ++round)
        for (bool down : {false, true})
            for (int y = 1; y <= doc.height(); ++y)
                for (int x = 1; x <= doc.width(); ++x) {
                    if (doc.isClue(x, y)) continue;
                    const double t0 = cpuSeconds();
                    const CandidateList list = candidatesAt(doc, x, y, down, dictionary, 300);
                    const double t = cpuSeconds() - t0;
                    ++m.count;
                    m.total += t;
                    m.slowest = std::max(m.slowest, t);
                    m.words += list.total;
                }
    return m;
}

void row(const char* what, const Moves& m) {
    std::printf("| %-40s | %6d | %9.3f | %9.3f | %9.0f |\n", what, m.count, m.total / m.count * 1e3, m.slowest * 1e3,
                static_cast<double>(m.words) / m.count);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_candidates DIC MODEL.ktd\n");
        return 2;
    }
    ScriptedHost host;
    Language language;
    language.setLanguage(Language::kSpanish, host);
    const auto size = std::filesystem::file_size(argv[1]);
    BogPoint dictionary(BogPoint::sizeForFile(static_cast<std::int64_t>(size)), language, host);
    if (!loadWordFile(dictionary, argv[1])) return 1;
    Kpoint doc;
    if (!doc.readCrosswordFile(argv[2], host, [&](unsigned char b) { return language.isLetter(b); })) return 1;
    std::printf("%s: %lld words; %s: %d x %d\n", argv[1], static_cast<long long>(dictionary.wordCount()), argv[2],
                doc.width(), doc.height());
    std::printf("| %-40s | %6s | %9s | %9s | %9s |\n", "grid", "moves", "mean ms", "max ms", "words");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(8, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(), std::string(11, '-').c_str());
    row("empty model", visitEveryCell(doc, dictionary));

    // Every other across slot gets its best word that blocks nothing.
    int slot = 0;
    for (int y = 1; y <= doc.height(); ++y)
        for (int x = 1; x <= doc.width(); ++x) {
            const auto s = slotAt(doc, x, y, false, language);
            if (!s || s->col != x || s->row != y || s->complete() || slot++ % 2) continue;
            const CandidateList list = candidatesAt(doc, x, y, false, dictionary, 50);
            for (const Candidate& c : list.words)
                if (!c.blocked) {
                    placeCandidate(doc, *s, c.word);
                    break;
                }
        }
    row("every other across slot filled", visitEveryCell(doc, dictionary));
    return 0;
}
