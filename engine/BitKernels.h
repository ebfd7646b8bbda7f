#pragma once
// BitKernels: the loops of the complete search that walk word bitsets, in two
// builds of the same code: one for every x86-64 processor and one that uses the
// instructions newer processors have (POPCNT, BMI, AVX2). Which one runs is
// chosen once, the first time `bitKernels()` is asked: the newer build when the
// processor has every instruction it uses, else the baseline build (always on
// other architectures). Setting the environment variable BRISVANE_CPU=baseline
// before the program starts keeps the baseline build; `forceBitKernels` does the
// same from a program (the tests compare both builds with it).
//
// Both builds compute exactly the same results; only their speed differs.
//
// The bitsets are arrays of 64-bit blocks; only the blocks [lo, hi) are read or
// written. `sets` (n >= 1 of them) are per-letter word sets of one position
// (WordIndex); the words kept are those in their union when `keep`, else those
// in none of them.
//
// Threads: the functions keep no state; choosing and forcing are atomic.
#include <cstdint>

namespace bv {

enum class CpuLevel { Baseline, Newer };

struct BitKernels {
    CpuLevel level;
    // Words set in d[lo, hi).
    int (*count)(const std::uint64_t* d, int lo, int hi);
    // Keeps only the kept words in d[lo, hi); returns how many stay.
    int (*keep)(std::uint64_t* d, int lo, int hi, const std::uint64_t* const* sets, int n, bool keep);
    // The first block of [lo, hi) where d and `with` share a word; -1 when none.
    int (*firstCommon)(const std::uint64_t* d, const std::uint64_t* with, int lo, int hi);
    // Words set in both d and `with` in [lo, hi).
    int (*countCommon)(const std::uint64_t* d, const std::uint64_t* with, int lo, int hi);
};

// The kernels in use (chosen on the first call, see above).
const BitKernels& bitKernels();
// The kernels of one level; Newer falls back to Baseline where the processor
// lacks its instructions.
const BitKernels& bitKernelsFor(CpuLevel level);
// From now on `bitKernels()` answers the kernels of `level` (as bitKernelsFor).
void forceBitKernels(CpuLevel level);
// Whether this processor runs the newer build.
bool cpuHasNewerLevel();

}  // namespace bv
