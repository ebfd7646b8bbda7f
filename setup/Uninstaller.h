// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Uninstaller: takes an installation away again — exactly the files its log
// "UnInst.inf" lists (and only those inside the installation folder), the
// menu shortcuts tagged with the folder, the group's menu entries when no
// other shortcut is left in it, the registry values that point into the
// folder, and then the folders left empty. Files the user made there (saved
// crosswords, own dictionaries) are not in the log and stay, and so do their
// folders. The fonts stay too: other programs may use them.
//
// Failure: a folder without its log is refused (ok false, the reason in
// error) and nothing is removed. A single file that cannot be removed is
// listed in kept and the rest goes on. Single-threaded.
#include "setup/SetupEnvironment.h"

#include <string>
#include <vector>

namespace bv::setup {

struct UninstallResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> removed;
    std::vector<std::string> kept;
};

UninstallResult uninstall(const std::string& installRoot, const SetupEnvironment& env);

}  // namespace bv::setup
