#pragma once
// FillParts: every part of a fill world except the dictionary, owned together,
// for the programs and tests that fill grids without an application state
// (tests, benchmarks, fuzz targets). world() lends them, with a dictionary and
// optionally another clock, as the FillWorld a Generator or a batch borrows.
//
// A FillWorld holds references: it stays valid as long as this FillParts and
// the dictionary (and clock) handed to world() live, so keep the FillParts
// beside whatever borrows its world. The application state has the same parts
// of its own (lent to a run as a RunWorld).
//
// Threads: as the FillWorld's users; one run at a time.
#include "dictionary/Rotor.h"
#include "engine/FillRunState.h"
#include "engine/FillWorld.h"
#include "engine/FuzzyParametre.h"
#include "engine/Route.h"
#include "engine/RunCounters.h"
#include "platform/Random.h"
#include "platform/TickClock.h"

namespace bv {

class BogPoint;

template <class Clock = ManualTickClock>
struct FillParts {
    Rotor rotor;
    Route route;
    FuzzyParametre params;
    Random random;
    Clock clock;
    FillRunState runState;
    RunCounters counters;
    bool simpleMenu = false;

    FillWorld world(const BogPoint& dictionary) { return world(dictionary, clock); }
    // With a clock of the caller's instead of the own one.
    FillWorld world(const BogPoint& dictionary, TickClock& otherClock) {
        return FillWorld{dictionary, rotor, route, params, random, otherClock, runState, counters, simpleMenu};
    }
};

}  // namespace bv
