/*
 * Tests the numtext helpers. hashG must print exactly what printf's "%#g" prints, whatever the
 * process locale is. parseDouble reports how many characters it consumed. scanInt moves a position
 * forward and clamps to the 32-bit range. scanInts fills an array up to a limit.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>

namespace bv {
namespace {

TEST(NumberText, HashGMatchesPrintf) {
    // The list covers negative zero, 999999.4 (still six significant digits), 1234567.0 (past six
    // digits, so exponent form), 1e100 and the smallest subnormal, 5e-324.
    const double values[] = {45.0, 0.36, 0.0, -0.1, -0.0, 1.0, 100.0, 123456.0, 999999.4, 1234567.0,
                             0.0001, 0.00001, 1e-5, 12.5, 3.14159265, -273.15, 1e100, 5e-324};
    for (double v : values) {
        char buf[64];
        // The expected text comes from the C library in the locale the test starts with.
        std::snprintf(buf, sizeof buf, "%#g", v);
        EXPECT_EQ(numtext::hashG(v), buf) << v;
    }
}

TEST(NumberText, HashGIgnoresTheProcessLocale) {
    // A desktop session may run under a locale with a decimal comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale may overwrite the string it returned on a later call, so the name is copied before
    // switching.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(numtext::hashG(0.36), "0.360000");
    double v = 0;
    EXPECT_EQ(numtext::parseDouble("0.36", v), 4u);
    EXPECT_DOUBLE_EQ(v, 0.36);
    // The locale is restored before any skip, so later tests run under the original one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // The skip comes after the checks, so they have already run under the C locale.
    if (!switched) GTEST_SKIP() << "no de_DE locale installed; checked under C only";
}

TEST(NumberText, ParseDoubleLikeScanf) {
    struct Case {
        const char* text;
        size_t used;
        // used counts the characters consumed; value -1.0 means v was left at its sentinel. For
        // "1e3x" the three characters "1e3" are consumed. For "1e-400" all six are consumed and
        // the value underflows to 0.
        double value;
    } cases[] = {
        {"45.0000\t0", 7, 45.0}, {"-0.100000", 9, -0.1}, {"+3", 2, 3.0},   {"1e3x", 3, 1000.0},
        {".5", 2, 0.5},          {"7.", 2, 7.0},         {"abc", 0, -1.0}, {"-", 0, -1.0},
        {"1e-400", 6, 0.0},
    };
    for (const auto& c : cases) {
        // The sentinel shows whether a failed parse wrote v.
        double v = -1.0;
        EXPECT_EQ(numtext::parseDouble(c.text, v), c.used) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(NumberText, IntegersLikeTheCLibrarysScanButClamped) {
    struct Case {
        const char* text;
        bool found;
        std::int32_t value;
        // Leading spaces, tabs and line breaks are skipped. Only one sign is allowed, so "+-3" is
        // not found. Overflow clamps the value, but end still passes every digit: 23 for the long
        // positive run. The minimum is written -2147483647 - 1 because 2147483648 is no int
        // literal.
        std::size_t end;  // where scanning stopped
    } cases[] = {
        {"42", true, 42, 2},
        {" \t\r\n-7 8", true, -7, 6},
        {"+5x", true, 5, 2},
        {"", false, 0, 0},
        {"  ", false, 0, 0},
        {"-", false, 0, 0},
        {"+-3", false, 0, 0},
        {"abc", false, 0, 0},
        {"2147483647", true, 2147483647, 10},
        {"2147483648", true, 2147483647, 10},
        {"99999999999999999999999", true, 2147483647, 23},
        {"-2147483648", true, -2147483647 - 1, 11},
        {"-99999999999999999999999", true, -2147483647 - 1, 24},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        // The value 1234 detects any write on failure.
        std::int32_t v = 1234;
        EXPECT_EQ(numtext::scanInt(c.text, pos, v), c.found) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
        if (c.found) EXPECT_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, 1234) << c.text;  // untouched
        // toInt agrees with scanInt and gives 0 where no number is found.
        EXPECT_EQ(numtext::toInt(c.text), c.value) << c.text;
    }
}

TEST(NumberText, ScanIntsStopsAtTheFirstNonNumberOrTheLimit) {
    std::int32_t v[5] = {};
    // The return value is the count of numbers stored.
    EXPECT_EQ(numtext::scanInts("4 2 0 0 0", v, 5), 5);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 2);
    // Scanning stops at "x", after two numbers.
    EXPECT_EQ(numtext::scanInts("1 2 x 4", v, 5), 2);
    // The limit of 3 wins over six available numbers.
    EXPECT_EQ(numtext::scanInts("1 2 3 4 5 6", v, 3), 3);
    EXPECT_EQ(v[2], 3);
}

}  // namespace
}  // namespace bv
