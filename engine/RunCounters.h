#pragma once
// RunCounters: the program-wide counters that the generator shows on its
// counters line. The batch layer owns and updates them (saved crosswords, fill
// attempts, the start of the current attempt); the generator only reads them.
//
// Threads: each counter is atomic, so a front end may read them from another
// thread while a run on a worker updates them; only the run writes them.
#include <atomic>
#include <ctime>
#include <string>

namespace bv {

struct RunCounters {
    std::atomic<int> savedCount{0};             // basic crosswords saved so far
    std::atomic<int> attemptCount{0};           // fill attempts so far, successful or not
    std::atomic<std::time_t> attemptStart{0};   // wall-clock time at which the current attempt started
};

// "dd-mm-yyyy hh:mm:ss" of an attempt start in local time, as the counters line
// shows it; empty for 0 (before the first attempt).
std::string attemptStartText(std::time_t t);

}  // namespace bv
