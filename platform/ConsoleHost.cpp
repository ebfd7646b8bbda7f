/*
 * Implements the terminal Host. Every text passes through forTerminal before printing, and a
 * message equal to the last one is only counted, with the count printed by flushRepeats. Progress
 * is one line redrawn in place and ended by endLiveLine before other output. Questions and input
 * lines read std::cin when stdin is a terminal. enableKeys puts stdin in non-canonical, no-echo
 * mode so pollKey can read without blocking, and ask leaves that mode while it reads a line. The
 * destructor restores the terminal, ends the live line, then prints pending repeats.
 */
#include "platform/ConsoleHost.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace bv {

// Holds the terminal settings from before enableKeys, so disableKeys can put them back; only
// defined here, so the header needs no termios.
struct ConsoleHost::Saved {
    termios mode;
};

ConsoleHost::ConsoleHost(std::FILE* out)
    : out_(out), interactive_(::isatty(0) != 0), live_(::isatty(::fileno(out)) != 0) {}

ConsoleHost::~ConsoleHost() {
    disableKeys();
    endLiveLine();
    flushRepeats();
}

namespace {
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An old line mark: "/n" right after a word that holds no other '/', followed
// by a blank or a capital letter ("top/n Estas", "claves/nErrores").
bool isLineMark(std::string_view text, std::size_t i) {
    // Example "top/n Estas": i=3, the character before is 'p' and the one after is ' ', so it
    // passes; a "/n" at the very end of the text also passes.
    if (text.substr(i, 2) != "/n" || i == 0 || !isAsciiLetter(text[i - 1])) return false;
    if (i + 2 < text.size() && text[i + 2] != ' ' && !(text[i + 2] >= 'A' && text[i + 2] <= 'Z')) return false;
    // Walks back to the start of the word; a '/' there means the "/n" belongs to a path such as
    // "/usr/n Estas".
    for (std::size_t k = i; k-- > 0;) {
        if (text[k] == ' ' || text[k] == '\n' || text[k] == '\t') break;
        if (text[k] == '/') return false;
    }
    return true;
}

void appendHex(std::string& out, unsigned char c) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    // High nibble first, then low: 0x1B becomes "\x1b".
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
}
}  // namespace

std::string ConsoleHost::forTerminal(std::string_view text) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '/' && isLineMark(text, i)) {
            t.push_back('\n');
            // Also skips the 'n' of the mark.
            ++i;
        } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            appendHex(t, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F: C1 controls (U+009B starts a sequence like ESC [).
            appendHex(t, static_cast<unsigned char>(text[++i]));
        } else {
            t.push_back(static_cast<char>(c));
        }
    }
    return t;
}

// Same escaping as forTerminal without the line-mark rule.
std::string ConsoleHost::escapeControls(std::string_view text) {
    std::string t;
    t.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            appendHex(t, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            appendHex(t, static_cast<unsigned char>(text[++i]));
        } else {
            t.push_back(static_cast<char>(c));
        }
    }
    return t;
}

namespace {
// Per-stream state, owned by the FILE from fopencookie and freed in escapingClose.
struct EscapingCookie {
    int fd;
    bool heldC2 = false;  // a 0xC2 at the end of the last write: maybe the start of a C1 control
};

// Retries on EINTR and on short writes; any other error gives false.
bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

ssize_t escapingWrite(void* cookie, const char* data, std::size_t size) {
    auto* c = static_cast<EscapingCookie*>(cookie);
    std::string text;
    // A 0xC2 held from the last call is put back in front, so "\xC2" then "\x9B" across two writes
    // still becomes "\x9b".
    if (c->heldC2) text.push_back(static_cast<char>(0xC2));
    text.append(data, size);
    // A trailing 0xC2 waits for the next write, which shows whether a C1 byte follows.
    c->heldC2 = !text.empty() && static_cast<unsigned char>(text.back()) == 0xC2;
    if (c->heldC2) text.pop_back();
    const std::string out = ConsoleHost::escapeControls(text);
    if (!writeAll(c->fd, out.data(), out.size())) return -1;
    // Reports the caller's byte count, not the escaped length, which can be longer.
    return static_cast<ssize_t>(size);
}

int escapingClose(void* cookie) {
    auto* c = static_cast<EscapingCookie*>(cookie);
    if (c->heldC2) {
        const char b = static_cast<char>(0xC2);
        // At close nothing more can follow, so a held 0xC2 goes out as it is.
        writeAll(c->fd, &b, 1);
    }
    delete c;
    return 0;
}
}  // namespace

std::FILE* ConsoleHost::escapingStream(int fd) {
    auto* cookie = new EscapingCookie{fd};
    cookie_io_functions_t io{};
    io.write = escapingWrite;
    io.close = escapingClose;
    std::FILE* f = ::fopencookie(cookie, "w", io);
    if (!f) {
        // No close callback will run for a stream that was never made, so the cookie is freed
        // here.
        delete cookie;
        return nullptr;
    }
    // Unbuffered, so each write reaches the descriptor at once and stays in order with other
    // writers.
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

void ConsoleHost::flushRepeats() {
    if (repeats_ == 0) return;
    std::fprintf(out_, "(the same message %lld more time%s)\n", repeats_, repeats_ == 1 ? "" : "s");
    std::fflush(out_);
    repeats_ = 0;
}

void ConsoleHost::enableKeys() {
    if (keysOn_ || !interactive_) return;
    termios t;
    // If the settings cannot be read, keysOn_ stays false and disableKeys never touches the
    // terminal.
    if (::tcgetattr(0, &t) != 0) return;
    saved_ = new Saved{t};
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // VMIN 0 and VTIME 0 make read return at once with whatever is there.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(0, TCSANOW, &t);
    keysOn_ = true;
}

void ConsoleHost::disableKeys() {
    if (!keysOn_) return;
    ::tcsetattr(0, TCSANOW, &saved_->mode);
    delete saved_;
    saved_ = nullptr;
    keysOn_ = false;
}

void ConsoleHost::endLiveLine() {
    if (lineOpen_) {
        std::fputs("\n", out_);
        lineOpen_ = false;
    }
}

void ConsoleHost::report(std::string_view text, std::string_view caption, Icon) {
    std::string message = caption.empty() ? forTerminal(text) : forTerminal(caption) + ": " + forTerminal(text);
    // Compared after escaping; a repeat is counted and nothing is printed.
    if (message == lastMessage_) {
        ++repeats_;
        return;
    }
    // The live line is ended first so the message starts on a line of its own.
    endLiveLine();
    flushRepeats();
    std::fprintf(out_, "%s\n", message.c_str());
    std::fflush(out_);
    lastMessage_ = std::move(message);
}

bool ConsoleHost::ask(std::string_view text, std::string_view caption, const char* choices) {
    // Clearing makes report print even when the question equals the last message.
    lastMessage_.clear();  // a question is always shown, however often it comes
    report(text, caption, Icon::Question);
    if (!interactive_) {
        std::fprintf(out_, "(%s)\n", batchAnswer_ ? "yes" : "no");
        // Cleared again so the next report of the same text after the answer is printed too.
        lastMessage_.clear();
        return batchAnswer_;
    }
    bool wasRaw = keysOn_;
    // Line mode with echo is needed for the user to type and see an answer.
    disableKeys();
    lastMessage_.clear();
    std::fprintf(out_, "%s ", choices);
    std::fflush(out_);
    std::string line;
    bool yes = false;
    if (std::getline(std::cin, line)) {
        // A first character of s, S, y or Y means yes; an empty line means no.
        yes = !line.empty() && std::strchr("sSyY", line[0]) != nullptr;
    } else {
        std::cin.clear();
        hungUp_ = true;  // nobody left to answer
        return false;
    }
    if (wasRaw) enableKeys();
    return yes;
}

bool ConsoleHost::askYesNo(std::string_view text, std::string_view caption, Icon) {
    return ask(text, caption, "[s/n]");
}

bool ConsoleHost::askOkCancel(std::string_view text, std::string_view caption, Icon) {
    return ask(text, caption, "[s = aceptar / n = cancelar]");
}

// The terminal went away (closed, or its end of file reached): from now on the
// work stops as after Esc, whether or not the hang-up signal has arrived yet.
std::optional<int> ConsoleHost::hangUp() {
    hungUp_ = true;
    disableKeys();
    return kKeyEsc;
}

std::optional<int> ConsoleHost::pollKey() {
    if (!keysOn_) return std::nullopt;
    pollfd p{0, POLLIN, 0};
    // A zero timeout only checks whether input is waiting.
    if (::poll(&p, 1, 0) <= 0) return std::nullopt;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return hangUp();
    if (!(p.revents & POLLIN)) return std::nullopt;
    unsigned char buf[16];
    ssize_t n = ::read(0, buf, sizeof buf);
    // A read of 0 is end of file and counts as a hang-up; EINTR and EAGAIN mean no key.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return hangUp();
    if (n < 0) return std::nullopt;
    // A lone Esc byte is the Esc key; Esc followed by more bytes is a cursor or
    // function key sequence, which nobody here wants.
    if (buf[0] == 27) return n == 1 ? std::optional<int>(kKeyEsc) : std::nullopt;
    // Only the first byte read is returned; the rest of the buffer is dropped.
    return static_cast<int>(buf[0]);
}

// The console shows no work grid; status reaches it through setStatusText.
void ConsoleHost::showProgress(std::string_view, const std::vector<std::string>&) {}

void ConsoleHost::showCounters(std::string_view counters, std::string_view) {
    if (!live_ || quiet_) return;
    std::string c = forTerminal(counters);
    while (!c.empty() && c.back() == ' ') c.pop_back();
    // "\r" returns to the line start and "\x1b[K" clears the rest, so a shorter line leaves no
    // tail of the old one.
    std::fprintf(out_, "\r%s\x1b[K", c.c_str());
    std::fflush(out_);
    lineOpen_ = true;
}

void ConsoleHost::setStatusText(std::string_view text) {
    if (!live_ || quiet_) return;
    std::fprintf(out_, "\r%s\x1b[K", forTerminal(text).c_str());
    std::fflush(out_);
    lineOpen_ = true;
}

std::optional<std::string> ConsoleHost::inputLine(std::string_view prompt, std::string_view caption,
                                                  std::string_view initial) {
    if (!interactive_) return std::nullopt;
    endLiveLine();
    flushRepeats();
    lastMessage_.clear();
    std::fprintf(out_, "%s: %s [%s] ", forTerminal(caption).c_str(), forTerminal(prompt).c_str(),
                 forTerminal(initial).c_str());
    std::string line;
    // End of input is treated like a cancel.
    if (!std::getline(std::cin, line)) return std::nullopt;
    // An empty line keeps the offered initial value.
    if (line.empty()) return std::string(initial);
    return line;
}

std::optional<std::string> ConsoleHost::chooseFile(std::string_view caption, std::string_view,
                                                   bool) {
    return inputLine("fichero", caption, "");
}

}  // namespace bv
