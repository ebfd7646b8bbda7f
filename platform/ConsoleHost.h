#pragma once
// ConsoleHost: the Host of the command line.
//
// Messages go to stderr as "caption: text". Questions are asked on the terminal
// when stdin is one; otherwise the configured batch answer is taken and printed.
// With keys enabled and stdin a terminal, the terminal is put in raw mode (no
// echo, no line buffering) so that pollKey sees Esc and the digit keys while
// work goes on; the mode is restored by disableKeys() or the destructor.
// Progress is a single live line on stderr when stderr is a terminal.
//
// What reaches the terminal is made safe first (forTerminal): control bytes and
// escape sequences that came from files are shown escaped, never obeyed. The
// same message reported again and again (a route that does not fit its model
// reports once per attempt) is printed once; the repeats are counted and the
// count is printed when another message comes, a question is asked, or the host
// is destroyed.
//
// One thread at a time; the messages go to the FILE given (stderr by default).
#include "platform/Host.h"

#include <cstdio>
#include <string>

namespace bv {

class ConsoleHost : public Host {
public:
    explicit ConsoleHost(std::FILE* out = stderr);
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    void report(std::string_view text, std::string_view caption, Icon icon) override;
    bool askYesNo(std::string_view text, std::string_view caption, Icon icon) override;
    bool askOkCancel(std::string_view text, std::string_view caption, Icon icon) override;
    std::optional<int> pollKey() override;
    void showProgress(std::string_view status, const std::vector<std::string>& rows) override;
    void showCounters(std::string_view counters, std::string_view attemptStart) override;
    void setStatusText(std::string_view text) override;
    std::optional<std::string> inputLine(std::string_view prompt, std::string_view caption,
                                         std::string_view initial) override;
    std::optional<std::string> chooseFile(std::string_view caption, std::string_view filter,
                                          bool forSaving) override;

    // Answer to questions when nobody can be asked.
    void setBatchAnswer(bool yes) { batchAnswer_ = yes; }
    bool interactive() const { return interactive_; }
    bool liveProgress() const { return live_; }
    void setQuiet(bool q) { quiet_ = q; }

    // True once the terminal hung up or reached its end while a key or an
    // answer was wanted; pollKey then answers Esc and questions No.
    bool hungUp() const { return hungUp_; }

    // The text as the terminal should get it: the old messages' line marks
    // ("/n" right after a word, before a blank or a capital letter) become line
    // breaks — a "/n" inside a path stays as it is —, and every control byte
    // other than the line break and the tab, and the C1 controls, are written
    // as \xHH.
    static std::string forTerminal(std::string_view text);
    // The same without the line marks: every control byte other than the line
    // break and the tab, and the C1 controls, as \xHH. For text that carries
    // no old messages (clues, paths, lines of files).
    static std::string escapeControls(std::string_view text);
    // A stream that writes to `fd` what it is given with escapeControls
    // applied (a C1 control split between two writes is still seen), without
    // a buffer of its own, so that its writes and other writers' to the same
    // descriptor stay in order. The command line puts it in place of stderr
    // for every message that does not go through a Host; the Host keeps the
    // plain stream (its live line uses the terminal's own sequences). Null
    // when the system cannot make one.
    static std::FILE* escapingStream(int fd);
    // Repeats of the message shown last that were not printed yet.
    long long pendingRepeats() const { return repeats_; }
    // Prints the pending repeat count, if any.
    void flushRepeats();

    void enableKeys();
    void disableKeys();
    // Ends the live progress line (prints a line end if one is open).
    void endLiveLine();

private:
    bool ask(std::string_view text, std::string_view caption, const char* choices);
    std::optional<int> hangUp();

    std::FILE* out_;
    std::string lastMessage_;
    long long repeats_ = 0;
    bool interactive_;
    bool live_;
    bool quiet_ = false;
    bool batchAnswer_ = false;
    bool keysOn_ = false;
    bool lineOpen_ = false;
    bool hungUp_ = false;
    struct Saved;
    Saved* saved_ = nullptr;
};

}  // namespace bv
