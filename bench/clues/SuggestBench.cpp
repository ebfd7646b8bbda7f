// bench_suggest: the clue suggestions of whole crosswords from an empty clue
// memory. Measures the load of the language's data (thesaurus, hunspell,
// short-word list: what `finish --suggest` and the designer load first) and
// the time to suggest a clue for every answer of each crossword given (the
// work of `finish --suggest` once the data is loaded), and counts the
// answers that got a suggestion. --list prints every answer with its
// suggestion and source, for reading them.
//
//   bench_suggest [--language N] [--list] CROSSWORD...
// Exit status 1 when a crossword cannot be read.
#include "documents/Answers.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "shell/ClueSuggestions.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace bv;
using Clock = std::chrono::steady_clock;

namespace {
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

int main(int argc, char** argv) {
    std::string language = "9";
    bool list = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--language") && i + 1 < argc)
            language = argv[++i];
        else if (!std::strcmp(argv[i], "--list"))
            list = true;
        else
            files.push_back(argv[i]);
    }
    const auto t0 = Clock::now();
    std::vector<std::string> notes;
    const ClueSuggester chain = makeClueSuggester({nullptr, language, true}, &notes);
    const double loadMs = ms(Clock::now() - t0);
    for (const auto& n : notes) std::fprintf(stderr, "bench_suggest: %s\n", n.c_str());
    std::printf("load of the language's data: %.0f ms\n", loadMs);
    size_t answers = 0, suggested = 0;
    double worst = 0, total = 0;
    for (const std::string& f : files) {
        std::string bytes, why;
        if (!TextFile::read(f, bytes) || !isBasicText(bytes)) {
            std::fprintf(stderr, "bench_suggest: %s: no basic crossword\n", f.c_str());
            return 1;
        }
        const auto doc = documentFromBasicText(bytes, &why);
        if (!doc) return 1;
        const AnswerList al = findAnswers(*doc);
        const std::vector<std::string> none(al.answers.size());
        const auto t1 = Clock::now();
        const auto found = suggestMissing(chain, al, none);
        const double took = ms(Clock::now() - t1);
        worst = std::max(worst, took);
        total += took;
        size_t withCell = 0;
        for (const Answer& a : al.answers) withCell += a.hasClueCell;
        answers += withCell;
        suggested += found.size();
        std::printf("%s: %zu answers, %zu suggested, %.1f ms\n", f.c_str(), withCell, found.size(), took);
        if (list) {
            std::vector<const SuggestedClue*> by(al.answers.size(), nullptr);
            for (const SuggestedClue& s : found) by[s.answer] = &s;
            for (size_t i = 0; i < al.answers.size(); ++i) {
                if (!al.answers[i].hasClueCell) continue;
                std::printf("  %s\t%s\t%s\n", Cp1252::toUtf8(al.answers[i].word).c_str(),
                            by[i] ? by[i]->suggestion.clue.c_str() : "-",
                            by[i] ? by[i]->suggestion.source.c_str() : "-");
            }
        }
    }
    if (answers)
        std::printf("total: %zu answers, %zu suggested (%.1f %%); suggesting took %.1f ms in all, worst crossword %.1f ms\n",
                    answers, suggested, 100.0 * static_cast<double>(suggested) / static_cast<double>(answers), total,
                    worst);
    return 0;
}
