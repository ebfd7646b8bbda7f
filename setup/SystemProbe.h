// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SystemProbe: the three questions about the system that decide which helper
// installers the finish page starts and whether the browser's space is added
// to the estimate — is there a program that opens an extension, is this the
// oldest system family, is DCOM enabled — and the finishing decisions.
//
// The answers come from the registry store (the same INI-backed store the
// installed programs read). A key the store lacks gets the Linux answer: the
// help pages are HTML shown by the program itself, so ".htm" and ".chm" have
// an opener, the system is never the old family and needs no DCOM. A value
// that is present decides as the registry would. Nothing here throws; a
// store that cannot be read answers as if empty.
#include "platform/RegistryStore.h"

#include <string>
#include <vector>

namespace bv::setup {

struct SystemTests {
    bool htmOpener = true;
    bool chmOpener = true;
    bool oldSystem = false;  // the old system family, which needs the browser first
    bool dcomEnabled = true;
};

// The browser's setup will be needed (and its 160 Mb counted).
bool browserSetupNeeded(const SystemTests& t);

// True when the store names a class for `ext` whose SHELL\OPEN\COMMAND has a
// non-empty default value; nullopt when the store says nothing about `ext`.
std::optional<bool> registryShellOpen(const bv::RegistryStore& store, const std::string& ext);

// The answers for this machine, from the store with the Linux defaults above.
SystemTests probeSystem(const bv::RegistryStore& store);

// The commands the finish page starts, in order: each a path under
// `sourceDir` followed by its arguments, chosen by the setup's language.
std::vector<std::vector<std::string>> finishingInstallers(const std::string& sourceDir, int setupLanguage,
                                                          const SystemTests& t);

}  // namespace bv::setup
