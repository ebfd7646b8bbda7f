#pragma once
// RunChecks: whether a generation run can succeed at all, decided before its
// first attempt. Without it a run on a model, dictionary or route that can
// never give a whole crossword goes on for ever at full speed, or saves
// crosswords with empty cells.
//
// whyRunCannotSucceed looks at the document, dictionary and route a run holds
// (its RunWorld) and answers the first reason found, in English (empty: no reason):
//  - the model has a size the work grid cannot take, or no clue cell;
//  - a word slot of the model has a length of which the dictionary holds no word;
//  - the route is empty, or a stop lies outside the model, on a clue cell,
//    has a direction other than across (0) or down (1), or names no slot (the
//    route does not belong to this model, or its file is damaged);
//  - a letter cell is visited by no stop's slot, so it would stay empty.
// It reads the RunWorld only and reports nothing; call it on the run's thread.
#include "shell/RunWorld.h"

#include <string>

namespace bv {

// `routeSearch` false: the route is not looked at, for runs that do not walk
// the current route (the complete search, and a forced-word run, which makes a
// fresh route for every grid).
// `floored` (a run with a score floor `minScore`): the dictionary the run fills
// from, whose words of each slot length are looked at instead.
std::string whyRunCannotSucceed(const RunWorld& run, bool routeSearch = true, const BogPoint* floored = nullptr,
                                int minScore = 0);

// Whether any fill of the empty grid of `doc` can keep to the score floor
// `minScore`, whose words are those of `floored`: each slot's letters per
// position are narrowed to those of its words that fit the letters its
// crossing slots still allow, until nothing changes. A slot left without a
// word means no fill exists; the answer then names the floor and the slot
// (empty: none found, which does not promise a fill). Gives up, answering
// empty, after `budgetMillis` of work. Meant for runs that start from an empty
// grid (no forced words, no letters kept from the model).
std::string whyFloorCannotBeMet(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis = 3000);

}  // namespace bv
