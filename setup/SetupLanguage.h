// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SetupLanguage: the language of the installer's own texts, fixed when the
// program is built (the CMake option SETUP_LANGUAGE sets BV_SETUP_LANGUAGE),
// and the four-way choice every language-dependent text or file name makes.
//
// Codes are the Windows primary language identifiers the installed programs
// store: 6 Danish, 7 German, 9 English, 10 Spanish (29 Swedish for
// dictionaries only). Any code that is not 6, 7 or 10 counts as English.
// Plain functions over values; safe from any thread.
#include <array>
#include <string>

namespace bv::setup {

inline constexpr int kDanish = 6;
inline constexpr int kGerman = 7;
inline constexpr int kEnglish = 9;
inline constexpr int kSpanish = 10;
inline constexpr int kSwedish = 29;

#ifndef BV_SETUP_LANGUAGE
#define BV_SETUP_LANGUAGE 10
#endif
// The language this build of the installer speaks.
inline constexpr int kBuiltSetupLanguage = BV_SETUP_LANGUAGE;

// 0 Danish, 1 German, 2 Spanish, 3 English.
constexpr int languageColumn(int code) {
    return code == kDanish ? 0 : code == kGerman ? 1 : code == kSpanish ? 2 : 3;
}

// The variant for `code` of a row given as {Danish, German, Spanish, English}.
template <typename T>
const T& pick(int code, const std::array<T, 4>& row) {
    return row[static_cast<size_t>(languageColumn(code))];
}
inline std::string pick(int code, const char* da, const char* de, const char* es, const char* en) {
    const char* row[4] = {da, de, es, en};
    return row[languageColumn(code)];
}

// The language Brisvane and Plavetta get before any page changes it: the
// setup's own for Danish, German and Spanish, English otherwise.
constexpr int programLanguageFor(int setupLanguage) {
    return setupLanguage == kDanish || setupLanguage == kGerman || setupLanguage == kSpanish ? setupLanguage
                                                                                            : kEnglish;
}

}  // namespace bv::setup
