// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/DiskSpace.h"

#include "setup/SetupTexts.h"

#include <cmath>
#include <filesystem>

namespace bv::setup {

namespace fs = std::filesystem;

namespace {
// Nearest whole number, halves to even (the default rounding mode).
long long roundHalfEven(double v) {
    return static_cast<long long>(std::nearbyint(v));
}
}  // namespace

// Each chosen program adds its full size, and its compact variant takes part of that back; for
// example, Brisvane compact alone gives 20 − 10.3 = 9.7, then 12.7 after the shared 3, plus 160
// when the browser setup is needed.
double neededMegabytes(const InstallChoices& c, const SystemTests& tests) {
    double n = 0;
    if (c.installQuenby) {
        n += 88;
        if (c.quenbyCompact) n -= 85;
    }
    if (c.installBrisvane) {
        n += 20;
        if (c.brisvaneCompact) n -= 10.3;
    }
    if (c.installPlavetta) {
        n += 160;
        if (c.plavettaCompact) n -= 55;
    }
    // With nothing chosen the sum stays 0, so neither the shared 3 Mb nor the browser's 160 is
    // added.
    if (n <= 0.004) return n;
    n += 3;
    if (browserSetupNeeded(tests)) n += 160;
    return n;
}

std::string formatNeeded(double megabytes) {
    // Below 2 Mb the size is shown in Kb, so 1.5 becomes "1536 Kb".
    if (megabytes >= 2) return std::to_string(roundHalfEven(megabytes)) + " Mb";
    return std::to_string(roundHalfEven(megabytes * 1024)) + " Kb";
}

long long freeMegabytes(const std::string& path) {
    std::error_code ec;
    fs::path p = path.empty() ? fs::path("/") : fs::path(path);
    // The destination usually does not exist yet: ask about the nearest parent that does.
    while (!fs::exists(p, ec)) {
        // A path whose ancestors never exist, up to its root, reports no free space.
        if (!p.has_parent_path() || p.parent_path() == p) return 0;
        p = p.parent_path();
    }
    auto info = fs::space(p, ec);
    if (ec || info.available == static_cast<std::uintmax_t>(-1)) return 0;
    return roundHalfEven(static_cast<double>(info.available) / 1048576.0);
}

std::string formatFree(long long megabytes, int setupLanguage) {
    // Above 1000 Mb the number gives way to the language's "enough" word.
    if (megabytes <= 1000) return std::to_string(megabytes) + " Mb";
    return setupTexts(setupLanguage).enoughWord;
}

}  // namespace bv::setup
