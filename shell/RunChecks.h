#pragma once
// RunChecks: whether a generation run can succeed at all, decided before its
// first attempt. Without it a run on a model, dictionary or route that can
// never give a whole crossword goes on for ever at full speed, or saves
// crosswords with empty cells.
//
// findRunObstacle looks at the document, dictionary and route a run holds
// (its RunWorld) and answers the first obstacle found (Kind::None: none):
//  - the model file is damaged, has a size the work grid cannot take, has no
//    clue cell, or a word slot longer than any word can be;
//  - a word slot of the model has a length of which the dictionary (or, with
//    a score floor, the words at or above it) holds no word;
//  - the route is empty, or a stop lies outside the model, on a clue cell,
//    has a direction other than across (0) or down (1), or names no slot (the
//    route does not belong to this model, or its file is damaged);
//  - a letter cell is visited by no stop's slot, so it would stay empty.
// The obstacle is told in Spanish for the desktop program's boxes
// (spanishText) and in English for the command line (englishText).
// It reads the RunWorld only and reports nothing; call it on the run's thread.
#include "shell/RunWorld.h"

#include <string>

namespace bv {

struct RunObstacle {
    enum class Kind {
        None,
        DamagedModel,      // file, damage (the reader's own words), width x height promised
        ModelSize,         // width, height
        NoClueCell,
        SlotTooLong,
        NoWordOfLength,    // length, x, y (the slot)
        NoWordAtFloor,     // length, floor, x, y (the slot)
        StopOutside,       // x, y (the stop)
        StopOnClue,        // x, y
        StopDirection,     // x, y, direction
        StopNamesNoSlot,   // x, y
        NoStop,
        CellNeverFilled,   // x, y (the cell)
        FloorNoFill,       // length, floor, x, y, direction (the slot no word at the floor fits)
    };
    Kind kind = Kind::None;
    long long x = 0, y = 0;  // counted from 0; a route file's stop may hold any int
    int width = 0, height = 0, length = 0, floor = 0, direction = 0;
    std::string file, damage;

    explicit operator bool() const { return kind != Kind::None; }
};

// `routeSearch` false: the route is not looked at, for runs that do not walk
// the current route (the complete search, and a forced-word run, which makes a
// fresh route for every grid).
// `floored` (a run with a score floor `minScore`): the dictionary the run fills
// from, whose words of each slot length are looked at instead.
RunObstacle findRunObstacle(const RunWorld& run, bool routeSearch = true, const BogPoint* floored = nullptr,
                            int minScore = 0);

// The obstacle in the desktop program's words (Spanish); empty for none.
std::string spanishText(const RunObstacle& obstacle);
// The obstacle for a terminal (English); empty for none.
std::string englishText(const RunObstacle& obstacle);

// englishText(findRunObstacle(...)): the command line's reason.
std::string whyRunCannotSucceed(const RunWorld& run, bool routeSearch = true, const BogPoint* floored = nullptr,
                                int minScore = 0);

// Whether any fill of the empty grid of `doc` can keep to the score floor
// `minScore`, whose words are those of `floored`: each slot's letters per
// position are narrowed to those of its words that fit the letters its
// crossing slots still allow, until nothing changes. A slot left without a
// word means no fill exists; the answer (Kind::FloorNoFill) then names the
// floor and the slot (Kind::None: none found, which does not promise a fill).
// Gives up, answering Kind::None, after `budgetMillis` of work. Meant for runs
// that start from an empty grid (no forced words, no letters kept from the
// model).
RunObstacle findFloorObstacle(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis = 3000);
// englishText(findFloorObstacle(...)).
std::string whyFloorCannotBeMet(const Kpoint& doc, const BogPoint& floored, int minScore, int budgetMillis = 3000);

}  // namespace bv
