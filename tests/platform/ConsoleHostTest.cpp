/*
 * Checks how ConsoleHost makes text safe for a terminal and how it reports to a stream.
 * forTerminal escapes control bytes as \xNN and keeps line breaks, tabs and UTF-8 letters; "/n" in
 * prose becomes a line break, while paths keep theirs. report collapses a run of identical
 * messages into one line plus a count line, written when a different message arrives or the host
 * is destroyed. askYesNo prints every question with its batch answer. escapingStream wraps a
 * descriptor in a FILE* that escapes in the same way however the writes are split.
 */
#include "platform/ConsoleHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace bv {
namespace {

// The name field becomes the test-name suffix through the instantiation's name generator.
struct TerminalCase {
    const char* name;
    std::string in;
    std::string out;
};

class ConsoleTextTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(ConsoleTextTest, ShowsWhatTheTerminalMayPrint) { EXPECT_EQ(ConsoleHost::forTerminal(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleTextTest,
    ::testing::Values(
        TerminalCase{"OldLineMarkBeforeBlank", "equivocada en top/n Estas seguro",
                     "equivocada en top\n Estas seguro"},
        TerminalCase{"OldLineMarkBeforeCapital", "palabras claves/nErrores en el camino",
                     "palabras claves\nErrores en el camino"},
        TerminalCase{"PathWithSlashN", "/home/ana/nuevos/model1.skb", "/home/ana/nuevos/model1.skb"},
        TerminalCase{"PathEndingInN", "cannot read /srv/data/n", "cannot read /srv/data/n"},
        TerminalCase{"PathSegmentStartingWithCapitalN", "/tmp/x/nEW.dic", "/tmp/x/nEW.dic"},
        TerminalCase{"ClearScreenFromAFile", "Default.par: \x1b[2J\x1b[H", "Default.par: \\x1b[2J\\x1b[H"},
        TerminalCase{"CarriageReturnAndBell", "a\rb\a", "a\\x0db\\x07"},
        TerminalCase{"C1ControlInUtf8", "x\xc2\x9b" "31m", "x\\x9b31m"},
        TerminalCase{"LineBreakTabAndAccentsStay", "ñandú\tÁrbol\nsí", "ñandú\tÁrbol\nsí"},
        TerminalCase{"Delete", "a\x7f", "a\\x7f"}),
    [](const auto& c) { return std::string(c.param.name); });

// Flushes pending output and rewinds, so the whole file is read from its start.
std::string readAll(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

// Nothing is compared until the host is destroyed at the closing brace. Only then is the last
// run's "1 more time" line, with singular wording, expected in the file.
TEST(ConsoleHostTest, RepeatedMessageIsPrintedOnceWithItsCount) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        ConsoleHost host(f);
        for (int i = 0; i < 100000; ++i) host.report("Error en el camino", "Interrumpe", Icon::Error);
        // An empty title gives a bare message line, with no "title: " prefix.
        host.report("otra cosa", "", Icon::None);
        host.report("Error en el camino", "Interrumpe", Icon::Error);
        host.report("Error en el camino", "Interrumpe", Icon::Error);
    }
    EXPECT_EQ(readAll(f),
              "Interrumpe: Error en el camino\n(the same message 99999 more times)\notra cosa\n"
              "Interrumpe: Error en el camino\n(the same message 1 more time)\n");
    std::fclose(f);
}

TEST(ConsoleHostTest, RepeatedQuestionIsAskedEveryTime) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        ConsoleHost host(f);
        // An interactive stdin could wait for a real answer, so the test only runs when batch
        // answers apply.
        if (host.interactive()) GTEST_SKIP() << "stdin is a terminal";
        // Unlike report, identical questions are not collapsed: each prints its own "(yes)".
        host.setBatchAnswer(true);
        EXPECT_TRUE(host.askYesNo("¿Seguir?", "Pregunta", Icon::Question));
        EXPECT_TRUE(host.askYesNo("¿Seguir?", "Pregunta", Icon::Question));
    }
    EXPECT_EQ(readAll(f), "Pregunta: ¿Seguir?\n(yes)\nPregunta: ¿Seguir?\n(yes)\n");
    std::fclose(f);
}

}  // namespace
}  // namespace bv

namespace bv {
namespace {

// The stream the command line puts in place of stderr: whatever is written
// to it, in any pieces, arrives escaped; a C1 control split between two
// writes is still seen; line breaks, tabs and other UTF-8 pass.
TEST(ConsoleHostTest, TheEscapingStreamEscapesWhatIsWrittenInAnyPieces) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::string out;
    };
    // The split cases cover a C1 control split across two writes, which must still be escaped, and
    // a two-byte UTF-8 sequence split across writes, which must pass unchanged.
    for (const Case& c : std::vector<Case>{
             {"esc", {"a\x1b[2Jb\n"}, "a\\x1b[2Jb\n"},
             {"osc", {"\x1b]0;t\x07"}, "\\x1b]0;t\\x07"},
             {"c1Split", {"x\xC2", "\x9b" "31m"}, "x\\x9b31m"},
             {"utf8Split", {"\xC3", "\xB1" "and\xC2", "\xA0\n"}, "\xC3\xB1" "and\xC2\xA0\n"},
             {"tabCrDel", {"a\tb\rc\x7f"}, "a\tb\\x0dc\\x7f"},
         }) {
        // Labels any failure with the case name, since every case runs inside one test.
        SCOPED_TRACE(c.name);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::FILE* f = ConsoleHost::escapingStream(fds[1]);
        ASSERT_NE(f, nullptr);
        for (const std::string& p : c.pieces) {
            // Flushing after each piece makes it arrive at the stream as a separate write, which
            // exercises the split handling.
            std::fwrite(p.data(), 1, p.size(), f);
            std::fflush(f);
        }
        std::fclose(f);
        ::close(fds[1]);
        std::string got;
        char buf[256];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        EXPECT_EQ(got, c.out);
    }
}

}  // namespace
}  // namespace bv
