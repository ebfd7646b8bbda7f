// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DiskSpace: the space the chosen programs need against the space free at the
// destination, and how the pages show both.
//
// Plain functions; freeMegabytes asks the file system and answers 0 when it
// cannot tell. Safe from any thread.
#include "setup/InstallChoices.h"
#include "setup/SystemProbe.h"

#include <string>

namespace bv::setup {

// Megabytes the chosen programs take, with the base amount and the browser's
// 160 Mb when its installer will be needed.
double neededMegabytes(const InstallChoices& c, const SystemTests& tests);
// " Mb" from 2 Mb on, " Kb" below; halves round to even.
std::string formatNeeded(double megabytes);

// Free megabytes (rounded) on the file system of `path`, or of its nearest
// existing parent; 0 when even that cannot be asked.
long long freeMegabytes(const std::string& path);
// "<n> Mb" up to 1000, the language's "Enough" word above.
std::string formatFree(long long megabytes, int setupLanguage);

// The space check: passes when the need fits the free space.
inline bool spaceSuffices(double needed, long long free) { return needed <= static_cast<double>(free); }

}  // namespace bv::setup
