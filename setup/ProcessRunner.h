// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting outside programs without a shell: the finish page's helper
// installers (started and left running) and fc-cache (waited for).
// Both answer false when the program cannot be started; neither throws.
#include <string>
#include <vector>

namespace bv::setup {

// Starts argv[0] (a path, or a name looked up in PATH) and does not wait.
bool startDetached(const std::vector<std::string>& argv);
// Starts argv[0] and waits for it; true when it ran and exited with 0.
bool runAndWait(const std::vector<std::string>& argv);

}  // namespace bv::setup
