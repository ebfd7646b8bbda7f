#pragma once
// Test helpers for fuzzy parameters: the seven values as one line of text, and
// a parameter set made from seven values, both in the parameter file's order.
#include "engine/FuzzyParametre.h"

#include <string>

namespace bvtest {

inline std::string values(const bv::FuzzyParametre& p) {
    std::string text;
    for (auto field : bv::kParameterFields) text += (text.empty() ? "" : " ") + std::to_string(p.*field);
    return text;
}

inline bv::FuzzyParametre withValues(int a, int b, int c, int d, int e, int f, int g) {
    bv::FuzzyParametre p;
    const int given[] = {a, b, c, d, e, f, g};
    int i = 0;
    for (auto field : bv::kParameterFields) p.*field = given[i++];
    return p;
}

}  // namespace bvtest
