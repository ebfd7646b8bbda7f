/*
 * Picks, once per process, which build of the bitset kernels `bitKernels()` answers. `choose()`
 * keeps the baseline table when BRISVANE_CPU is "baseline". Otherwise it asks
 * `bitKernelsFor(Newer)`, which falls back to the baseline table unless the newer table exists and
 * the processor reports every instruction it needs. The choice is cached in an atomic pointer,
 * which `forceBitKernels` may overwrite at any time.
 */
#include "engine/BitKernels.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace bv {

#include "engine/BitKernelsImpl.inc"

// The newer build, in BitKernelsNewer.cpp; null where it does not exist.
const BitKernels* newerBitKernels();

namespace {

const BitKernels kBaseline{CpuLevel::Baseline, countImpl, keepImpl, firstCommonImpl, countCommonImpl};

std::atomic<const BitKernels*> chosen{nullptr};

const BitKernels* choose() {
    const char* wanted = std::getenv("BRISVANE_CPU");
    if (wanted != nullptr && std::strcmp(wanted, "baseline") == 0) return &kBaseline;
    return &bitKernelsFor(CpuLevel::Newer);
}

}  // namespace

bool cpuHasNewerLevel() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return newerBitKernels() != nullptr && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const BitKernels& bitKernelsFor(CpuLevel level) {
    if (level == CpuLevel::Newer && cpuHasNewerLevel()) return *newerBitKernels();
    return kBaseline;
}

const BitKernels& bitKernels() {
    const BitKernels* k = chosen.load(std::memory_order_acquire);
    if (k == nullptr) {
        const BitKernels* first = choose();
        // Two first calls may race. Each one chooses, but only one compare-exchange succeeds, and
        // both then return the stored pointer, so every caller gets the same table.
        chosen.compare_exchange_strong(k, first, std::memory_order_acq_rel);
        k = chosen.load(std::memory_order_acquire);
    }
    return *k;
}

void forceBitKernels(CpuLevel level) { chosen.store(&bitKernelsFor(level), std::memory_order_release); }

}  // namespace bv
