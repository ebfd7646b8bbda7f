/*
 * Passes every Host call on to the wrapped console, but first checks for a stop before questions,
 * line input, file choice and key polls, and checks again after a question is answered. The signal
 * handler writes only a file-scope flag. install() puts it in place for each stop signal and keeps
 * the old handlers, and uninstall() puts those back. stopRequested() joins three things: that
 * flag, a console that has hung up, and the optional stopWhen test.
 */
#include "cli/InterruptibleHost.h"

#include <iterator>

namespace bv::cli {

namespace {
// The only state the handler touches. Because it sits at file scope, every instance shares it,
// which is why interrupted() can be static.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void onStopSignal(int) { gInterrupted = 1; }
}  // namespace

void InterruptibleHost::install() {
    // A second install would fill previous_ with this same handler, so uninstall could no longer
    // restore the original ones.
    if (installed_) return;
    // Clears any stop left from an earlier install, so a new run does not end at once.
    gInterrupted = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking read on the terminal returns
    // previous_[i] is kept at the same index as kSignals[i], so uninstall gives each signal back
    // its own old handler.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &previous_[i]);
    installed_ = true;
}

void InterruptibleHost::uninstall() {
    if (!installed_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    installed_ = false;
}

bool InterruptibleHost::interrupted() { return gInterrupted != 0; }

bool InterruptibleHost::stopRequested() const {
    // A terminal that hung up ends the run as its hang-up signal does, even when
    // the host notices before the signal arrives.
    if (console_.hungUp()) gInterrupted = 1;
    return interrupted() || (stopWhen && stopWhen());
}

void InterruptibleHost::report(std::string_view text, std::string_view caption, Icon icon) {
    // Every report except those with this caption or this opening is counted in fileReports_
    // before it goes to the console.
    if (caption != "DisplayKeyData()" && !text.starts_with("Error from EnumVal")) ++fileReports_;
    console_.report(text, caption, icon);
}

bool InterruptibleHost::askYesNo(std::string_view text, std::string_view caption, Icon icon) {
    // When the stop came first, the question is never shown and counts as No.
    if (stopRequested()) return false;
    bool yes = console_.askYesNo(text, caption, icon);
    // Ctrl-C while the question waited for its answer.
    return yes && !stopRequested();
}

bool InterruptibleHost::askOkCancel(std::string_view text, std::string_view caption, Icon icon) {
    if (stopRequested()) return false;
    bool ok = console_.askOkCancel(text, caption, icon);
    return ok && !stopRequested();
}

std::optional<int> InterruptibleHost::pollKey() {
    // This answer comes on every poll after the stop, not just once, so any later check also sees
    // Esc.
    if (stopRequested()) return kKeyEsc;
    return console_.pollKey();
}

void InterruptibleHost::showProgress(std::string_view status, const std::vector<std::string>& rows) {
    console_.showProgress(status, rows);
}

void InterruptibleHost::showCounters(std::string_view counters, std::string_view attemptStart) {
    console_.showCounters(counters, attemptStart);
}

void InterruptibleHost::setStatusText(std::string_view text) { console_.setStatusText(text); }

std::optional<std::string> InterruptibleHost::inputLine(std::string_view prompt, std::string_view caption,
                                                        std::string_view initial) {
    if (stopRequested()) return std::nullopt;
    return console_.inputLine(prompt, caption, initial);
}

std::optional<std::string> InterruptibleHost::chooseFile(std::string_view caption, std::string_view filter,
                                                         bool forSaving) {
    if (stopRequested()) return std::nullopt;
    return console_.chooseFile(caption, filter, forSaving);
}

}  // namespace bv::cli
