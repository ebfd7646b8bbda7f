#pragma once
// RunProgress: what a generation run shows (status text and work grid, counters
// line, attempt start, status-bar text, the crossword saved last), kept so that
// another thread can read it while the run goes on.
//
// The run API (RunCommands) writes it as the run's Host calls pass by; a front
// end whose run lives on a worker thread reads snapshot() from its own thread,
// e.g. on a timer, and paints it. The owner (the front end) keeps it alive for
// the whole run.
//
// Threads: every member function may be called from any thread at any time; a
// snapshot is a consistent copy taken under the object's lock.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

class RunProgress {
public:
    struct Snapshot {
        std::string status;             // the generator's status line (UTF-8)
        std::vector<std::string> rows;  // the work grid as last shown, one row per line (UTF-8)
        std::string counters;           // "Guarda: ... intenta ... retornos ..."
        std::string attemptStart;       // start of the current attempt
        std::string statusBar;          // the status-bar text of the run
        std::string lastSaved;          // full path of the crossword saved last
        int saved = 0;                  // crosswords this run saved so far
        int version = 0;                // grows with every change
    };

    Snapshot snapshot() const;

    void setGrid(std::string_view status, const std::vector<std::string>& rows);
    void setCounters(std::string_view counters, std::string_view attemptStart);
    void setStatusBar(std::string_view text);
    void savedFile(const std::string& path);

private:
    mutable std::mutex mutex_;
    Snapshot current_;
};

}  // namespace bv
