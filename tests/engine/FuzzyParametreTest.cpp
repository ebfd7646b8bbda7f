/*
 * Checks how FuzzyParametre stores its seven numeric parameters: the defaults, the exact CRLF text
 * it writes, a write-then-read round trip, which version lines a read accepts, and how lines
 * without numbers or missing lines leave values alone. Each read reports through a ScriptedHost so
 * the test can count and compare the messages shown. The seven values are compared as one
 * space-separated string in the order they are written.
 */
#include "engine/FuzzyParametre.h"

#include "EngineTestSupport.h"
#include "platform/ScriptedHost.h"
#include "platform/TextFile.h"

#include "ParameterValues.h"

#include <gtest/gtest.h>

using bv::FuzzyParametre;
using bvtest::TempDir;

namespace {

using bvtest::values;
using bvtest::withValues;

}  // namespace

TEST(FuzzyParametre, Defaults) {
    EXPECT_EQ(values(FuzzyParametre{}), "5 60 999 0 0 0 0");
}

TEST(FuzzyParametre, WriteIsByteExact) {
    const FuzzyParametre p = withValues(7, 1000, 100000, 3, 1, 2, 20);
    // A version line of 4 comes first, then one value per line followed by a tab and its label;
    // the trailing space after the third label is part of the expected bytes.
    EXPECT_EQ(p.parameterText(),
              "4\t// Versions nummer\r\n7\t// procent brug\r\n1000\t// saml max \r\n100000\t// blandt max\r\n"
              "3\t// AGrclille\r\n1\t// AGtidlille\r\n2\t// AGstortit\r\n20\t// AGantalrcstor\r\n");
    TempDir dir;
    ASSERT_TRUE(p.writeParameters(dir.file("p.par")));
    std::string bytes;
    // The file on disk must match parameterText byte for byte, so nothing in the line ends is
    // translated on write.
    ASSERT_TRUE(bv::TextFile::read(dir.file("p.par"), bytes));
    EXPECT_EQ(bytes, p.parameterText());
    // A path in a missing directory makes the write answer false.
    EXPECT_FALSE(p.writeParameters("/nonexistent/dir/p.par"));
}

TEST(FuzzyParametre, RoundTripKeepsValuesTheDialogCannotEnter) {
    TempDir dir;
    // Values outside what the dialog allows, such as a negative last value or 1000 for a small
    // return, must survive the write and read unchanged with no message.
    const FuzzyParametre written = withValues(100, 1000, 54321, 1000, 999, 7, -3);
    ASSERT_TRUE(written.writeParameters(dir.file("p.par")));
    bv::ScriptedHost host;
    FuzzyParametre read;
    read.readParameters(dir.file("p.par"), host);
    EXPECT_EQ(values(read), values(written));
    EXPECT_TRUE(host.messages.empty());
}

TEST(FuzzyParametre, ReadAcceptsVersionsOneToFive) {
    struct Case {
        const char* file;
        bool accepted;
        const char* caption;  // of the version message
    };
    // A first line is accepted when it begins with an integer from 1 to 5, whatever follows on it
    // and whether lines end in LF or CRLF. On refusal exactly one message appears, and its caption
    // is that first line with CRLF turned into LF; an unterminated or empty file gives the line as
    // it stands.
    const Case cases[] = {
        {"5\t// Versions nummer\n1\n20\n30\n4\n5\n6\n7\n", true, ""},
        {"1\n1\n20\n30\n4\n5\n6\n7\n", true, ""},
        {"6\t// Versions nummer\r\n1\r\n20\r\n30\r\n4\r\n5\r\n6\r\n7\r\n", false, "6\t// Versions nummer\n"},
        {"0\n1\n20\n30\n4\n5\n6\n7\n", false, "0\n"},
        {"version 4\n1\n20\n30\n4\n5\n6\n7\n", false, "version 4\n"},
        {"7", false, "7"},
        {"", false, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ASSERT_TRUE(bv::TextFile::writeAtomic(dir.file("p.par"), c.file));
        bv::ScriptedHost host;
        FuzzyParametre p;
        p.readParameters(dir.file("p.par"), host);
        if (c.accepted) {
            EXPECT_EQ(values(p), "1 20 30 4 5 6 7") << c.file;
            EXPECT_TRUE(host.messages.empty());
        } else {
            // A refused version leaves every default in place, so none of the following lines is
            // read.
            EXPECT_EQ(values(p), "5 60 999 0 0 0 0") << c.file;
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "Número de versión desconocida");
            EXPECT_EQ(host.messages[0].caption, c.caption);
        }
    }
}

TEST(FuzzyParametre, ReadKeepsValuesForLinesWithoutNumbersAndMissingLines) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // Tracing the first case: "9 % of words" gives 9, "none" keeps 60, "  77 tries" gives 77
    // despite its leading spaces, "-" keeps 0, then 2, 3 and 4 follow.
    const Case cases[] = {
        // A line without an integer leaves its parameter as it was; comments are free text.
        {"4\n9 % of words\nnone\n  77 tries\n-\n2\n3\n4\n", "9 60 77 0 2 3 4"},
        // A short file leaves the missing parameters as they were.
        {"4\n9\n20\n", "9 20 999 0 0 0 0"},
        {"4\n", "5 60 999 0 0 0 0"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ASSERT_TRUE(bv::TextFile::writeAtomic(dir.file("p.par"), c.file));
        bv::ScriptedHost host;
        FuzzyParametre p;
        p.readParameters(dir.file("p.par"), host);
        EXPECT_EQ(values(p), c.expected) << c.file;
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(FuzzyParametre, UnreadableFileIsReportedWithItsName) {
    bv::ScriptedHost host;
    FuzzyParametre p = withValues(1, 20, 30, 4, 5, 6, 7);
    // A failed open keeps the values set beforehand and names the path as the message caption.
    p.readParameters("/nonexistent/dir/Default.par", host);
    EXPECT_EQ(values(p), "1 20 30 4 5 6 7");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Fracasada el probar abrir el archivo");
    EXPECT_EQ(host.messages[0].caption, "/nonexistent/dir/Default.par");
}
