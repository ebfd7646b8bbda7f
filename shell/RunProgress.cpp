/*
 * Each writer replaces its own part of one shared Snapshot under the mutex and bumps version, so a
 * reader polling snapshot() can compare versions and skip repainting when nothing changed.
 */
#include "shell/RunProgress.h"

namespace bv {

// The copy is taken whole under the lock, so a reader never gets a grid from one update with a
// status line from another.
RunProgress::Snapshot RunProgress::snapshot() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void RunProgress::setGrid(std::string_view status, const std::vector<std::string>& rows) {
    std::lock_guard lock(mutex_);
    current_.status = status;
    current_.rows = rows;
    ++current_.version;
}

void RunProgress::setCounters(std::string_view counters, std::string_view attemptStart) {
    std::lock_guard lock(mutex_);
    current_.counters = counters;
    current_.attemptStart = attemptStart;
    ++current_.version;
}

void RunProgress::setStatusBar(std::string_view text) {
    std::lock_guard lock(mutex_);
    current_.statusBar = text;
    ++current_.version;
}

void RunProgress::savedFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    current_.lastSaved = path;
    // Counts calls, not distinct paths: saving the same path twice still adds two.
    ++current_.saved;
    ++current_.version;
}

}  // namespace bv
