#pragma once
// AnswerScores: the answers of a filled grid (every run of two or more letters,
// across and down) with their scores in a dictionary, for the reports of the
// command line (build --print, the run's summary, `score`).
//
// An answer the dictionary does not hold (a forced word, letters the model
// gave) has no score and counts in neither the lowest nor the mean score.
//
// Threads: plain functions over the values given; the dictionary is only read.
#include "dictionary/BogPoint.h"

#include <optional>
#include <string>
#include <vector>

namespace bv {

struct ScoredAnswer {
    std::string word;          // Windows-1252, as the grid spells it
    int x = 0, y = 0;          // first cell, from 1
    bool across = true;
    std::optional<int> score;  // none: not in the dictionary
};

struct AnswerSummary {
    std::vector<ScoredAnswer> answers;  // lowest score first, unscored last
    int scored = 0;
    int lowest = 0;     // of the scored answers (0 when none)
    double mean = 0.0;  // of the scored answers (0 when none)
};

// `rows`: the grid, Windows-1252, one string per row; a byte that is no letter
// of the dictionary's language ends a run.
AnswerSummary scoreAnswers(const std::vector<std::string>& rows, const BogPoint& dictionary);

}  // namespace bv
