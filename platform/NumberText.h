#pragma once
// NumberText: the number spellings of Brisvane's text files, independent of the
// process locale (a desktop program runs under the user's locale, where the C
// library would write and read "45,0000").
//
// Integers (route and parameter files, the parameter and forced-word dialogs)
// follow the C library's "%d" scan: blanks (including line ends) skipped, an
// optional sign, then digits. Values beyond the int32 range are clamped instead
// of overflowing. Decimal numbers (the crossword file) are written as printf's
// "%#g" and read as scanf's "%lf".
//
// Threads: no state of its own; callable from any thread on objects no other
// thread changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv::numtext {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Scans one integer at `pos`, moving `pos` past it. False (pos unchanged) when
// there is none.
inline bool scanInt(std::string_view s, std::size_t& pos, std::int32_t& out) {
    std::size_t p = pos;
    while (p < s.size() && isBlank(s[p])) ++p;
    bool neg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        neg = s[p] == '-';
        ++p;
    }
    if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
    std::int64_t v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) {
        if (v <= INT64_C(1) << 32) v = v * 10 + (s[p] - '0');
    }
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    out = static_cast<std::int32_t>(v);
    pos = p;
    return true;
}

// Scans up to `max` integers from the start of `s`; answers how many were found.
inline int scanInts(std::string_view s, std::int32_t* out, int max) {
    std::size_t pos = 0;
    int n = 0;
    while (n < max && scanInt(s, pos, out[n])) ++n;
    return n;
}

// The usual decimal conversion of a text: like scanInt, but no digits give 0.
inline std::int32_t toInt(std::string_view s) {
    std::size_t pos = 0;
    std::int32_t v = 0;
    return scanInt(s, pos, v) ? v : 0;
}

// printf's "%#g": 6 significant digits, decimal point and trailing zeros
// always shown (45.0 -> "45.0000", -0.1 -> "-0.100000", 0 -> "0.00000").
std::string hashG(double v);

// Reads a number as scanf's "%lf" does after the blanks: optional sign,
// digits, point, exponent. Answers the characters used, 0 when there is no number.
std::size_t parseDouble(std::string_view s, double& out);

}  // namespace bv::numtext
