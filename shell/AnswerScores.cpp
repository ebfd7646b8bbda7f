/*
 * Finds every maximal run of letters in a grid, first across and then down, and looks up each
 * run's score in the dictionary. scoreAnswers finds where each run starts and collects its bytes,
 * and addRun drops runs shorter than two bytes and sets a score only when the dictionary holds the
 * word. The answers are then ordered and counted, and the lowest and mean scores are taken over
 * the scored ones alone.
 */
#include "shell/AnswerScores.h"

#include <algorithm>

namespace bv {

namespace {

void addRun(AnswerSummary& out, const BogPoint& dictionary, std::string word, int x, int y, bool across) {
    if (word.size() < 2) return;
    ScoredAnswer a{std::move(word), x, y, across, std::nullopt};
    char codes[64];
    // The codes go into a 64-byte buffer; a length outside the dictionary's word lengths, or a
    // pattern mismatch, leaves the score empty, so the word is still listed but unscored.
    const int n = dictionary.language().toCodesQuiet(a.word, codes, sizeof codes);
    if (n >= BogPoint::kMinLength && n <= BogPoint::kMaxLength && dictionary.ordstribe(n).matchesPattern(codes))
        a.score = dictionary.scoreOfCodes(std::string_view(codes, static_cast<std::size_t>(n)));
    out.answers.push_back(std::move(a));
}

}  // namespace

AnswerSummary scoreAnswers(const std::vector<std::string>& rows, const BogPoint& dictionary) {
    AnswerSummary out;
    const Language& language = dictionary.language();
    auto letter = [&](char c) { return language.codeOf(static_cast<unsigned char>(c)) != 0; };
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& r : rows) width = std::max(width, static_cast<int>(r.size()));
    // Rows may differ in length, so width is the longest row and a cell past a short row's end
    // reads as '\0'.
    auto at = [&](int x, int y) -> char {
        const std::string& r = rows[static_cast<std::size_t>(y)];
        return x < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(x)] : '\0';
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A run starts only at a letter whose left neighbour is no letter, so each run is
            // taken once; with '.' not a letter, the row "AB.CDE" gives AB at x 1 and CDE at x 4.
            if (!letter(at(x, y)) || (x > 0 && letter(at(x - 1, y)))) continue;
            std::string w;
            for (int i = x; i < width && letter(at(i, y)); ++i) w.push_back(at(i, y));
            addRun(out, dictionary, std::move(w), x + 1, y + 1, true);
        }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            if (!letter(at(x, y)) || (y > 0 && letter(at(x, y - 1)))) continue;
            std::string w;
            for (int i = y; i < height && letter(at(x, i)); ++i) w.push_back(at(x, i));
            addRun(out, dictionary, std::move(w), x + 1, y + 1, false);
        }
    // Scored answers come before unscored ones and rise by score; two unscored answers compare
    // equal, so the stable sort keeps them in scan order, across before down.
    std::stable_sort(out.answers.begin(), out.answers.end(), [](const ScoredAnswer& a, const ScoredAnswer& b) {
        if (a.score.has_value() != b.score.has_value()) return a.score.has_value();
        return a.score && *a.score < *b.score;
    });
    // The sum is a long long so that many large scores cannot overflow an int before the mean is
    // taken.
    long long sum = 0;
    for (const ScoredAnswer& a : out.answers)
        if (a.score) {
            // The first scored answer sets lowest, and later ones only lower it.
            if (out.scored == 0 || *a.score < out.lowest) out.lowest = *a.score;
            ++out.scored;
            sum += *a.score;
        }
    if (out.scored > 0) out.mean = static_cast<double>(sum) / out.scored;
    return out;
}

}  // namespace bv
