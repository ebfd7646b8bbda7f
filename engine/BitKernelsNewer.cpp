// The kernels built for processors with POPCNT, BMI1/2 and AVX2 (chosen at run
// time by BitKernels.cpp only where the processor has them).
#include "engine/BitKernels.h"

#if defined(__x86_64__) && defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("popcnt,bmi,bmi2,avx2")
namespace bv {
namespace newer {
#include "engine/BitKernelsImpl.inc"
}  // namespace newer
}  // namespace bv
#pragma GCC pop_options

namespace bv {
const BitKernels* newerBitKernels() {
    static const BitKernels k{CpuLevel::Newer, newer::countImpl, newer::keepImpl, newer::firstCommonImpl, newer::countCommonImpl};
    return &k;
}
}  // namespace bv
#else
namespace bv {
const BitKernels* newerBitKernels() { return nullptr; }
}  // namespace bv
#endif
