#pragma once
// BatchRun: how a generation run of the batch layer ended and what it did; the
// common answer of BasicBatch::runGeneration and ForcedBatch::runForced (and of
// the shell's run API above them). Plain values, safe to copy between threads.
namespace bv {

enum class RunEnd {
    NoRoute,        // there was no route: "De nuevo", nothing done
    Cancelled,      // the forced-word dialog did not end with OK
    NoTvangFile,    // "tvang.txt" could not be read (reported), no attempt made
    NoWordFile,     // the word file is missing or none of its words fits
    NoSaveDir,      // the save directory could not be used, or a crossword could not be written there (reported)
    UserStopped,    // No to "Quiere Ud. hacer más?."
    TargetReached,  // simple menu on and savedCount reached targetCount, or the save limit
    AttemptLimit,   // the attempt limit of this run was reached
    StopRequested,  // the front end's stop flag was set
    CannotSucceed,  // the model, dictionary and route can give no whole crossword, or the same message kept coming
    Stalled,        // no crossword for longer than the run's stall limit
};

struct RunResult {
    RunEnd end = RunEnd::NoRoute;
    int attempts = 0;  // attempts of this run
    int saved = 0;     // crosswords saved by this run
};

}  // namespace bv
